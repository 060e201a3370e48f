// The practice generator: for every topic and level, thousands of seeded
// problems meet the level's constraints, fit the exercise's screen, and
// their working ends in the answer that exact arithmetic here gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/working.h"
#include "hosts/memory/memory_host.h"
#include "practice/answers.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "tests/harness.h"
#include "tests/practice_text.h"

namespace sansu {
namespace {

// A value no lookup gives, to see that a lookup wrote its answer.
constexpr practice_topic topic_mixed_guard = static_cast<practice_topic>(practice_topic_count);

// --- exact arithmetic, written for the test --------------------------------

std::int64_t test_gcd(std::int64_t x, std::int64_t y) {
  if (x < 0) x = -x;
  while (y != 0) {
    const std::int64_t r = x % y;
    x = y;
    y = r;
  }
  return x;
}

// The least common multiple by counting up the multiples of x.
std::int64_t counted_lcm(std::int64_t x, std::int64_t y) {
  for (std::int64_t m = x;; m += x) {
    if (m % y == 0) return m;
  }
}

// The greatest common divisor by counting down.
std::int64_t counted_gcd(std::int64_t x, std::int64_t y) {
  for (std::int64_t d = x < y ? x : y;; --d) {
    if (x % d == 0 && y % d == 0) return d;
  }
}

struct rational {
  std::int64_t num;
  std::int64_t den;
};

rational normal(rational r) {
  const std::int64_t g = test_gcd(r.num, r.den);
  return {r.num / g, r.den / g};
}
rational plus(rational x, rational y) { return normal({x.num * y.den + y.num * x.den, x.den * y.den}); }
rational minus(rational x, rational y) { return normal({x.num * y.den - y.num * x.den, x.den * y.den}); }
bool less(rational x, rational y) { return x.num * y.den < y.num * x.den; }

bool is_reduced_proper(std::int64_t numerator, std::int64_t denominator) {
  return numerator >= 1 && numerator < denominator && test_gcd(numerator, denominator) == 1;
}

// A mixed answer: whole, numerator, denominator, the fraction in lowest terms.
struct mixed_answer {
  std::int64_t whole;
  std::int64_t num;
  std::int64_t den;
};
mixed_answer as_mixed(rational r) {
  r = normal(r);
  return {r.num / r.den, r.num % r.den, r.den};
}

// The last figure of a working as a mixed answer.
mixed_answer last_figure(const working& w) {
  const figure_numbers& f = w.figures[static_cast<std::size_t>(w.count - 1)];
  if (f.kind == figure_whole) return {f.first.whole, 0, 1};
  return {f.first.whole, f.first.numerator, f.first.denominator};
}

// The answer as a pupil types it, and the engine's verdict on it.
std::string typed(const mixed_answer& a) {
  if (a.num == 0) return std::to_string(a.whole);
  const std::string fraction = std::to_string(a.num) + "/" + std::to_string(a.den);
  return a.whole == 0 ? fraction : std::to_string(a.whole) + " " + fraction;
}
void expect_right(const practice_problem& p, const std::string& line) {
  SCOPED_TRACE("answer \"" + line + "\"");
  practice_answer a;
  ASSERT_TRUE(parse_answer(line, a));
  ASSERT_TRUE(answer_fits_topic(p.topic, a));
  EXPECT_EQ(check_answer(p, a).kind, verdict_right);
}

// A value off by a little is neither right nor near.
void expect_wrong(const practice_problem& p, const std::string& line) {
  SCOPED_TRACE("answer \"" + line + "\"");
  practice_answer a;
  ASSERT_TRUE(parse_answer(line, a));
  EXPECT_EQ(check_answer(p, a).kind, verdict_wrong);
}

constexpr int problems_per_level = 3000;

std::string shown(const practice_problem& p) {
  std::string s;
  for (const std::int32_t n : p.numbers) s += std::to_string(n) + " ";
  return s;
}

// Generates the level's problems from a fixed code and hands each over.
template <typename Check>
void for_each_problem(practice_topic topic, int level, Check check) {
  practice_random random;
  seed_from_code(random, "test" + std::to_string(topic) + "x" + std::to_string(level));
  for (int i = 0; i < problems_per_level; ++i) {
    practice_problem p;
    ASSERT_TRUE(generate_problem(topic, level, random, p));
    ASSERT_EQ(p.topic, topic);
    ASSERT_EQ(p.level, level);
    SCOPED_TRACE(shown(p));
    check(p);
    if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
  }
}

// The pairs of a textbook: level 1 one number a multiple of the other, to
// 12; level 2 to 20, neither a multiple of the other, the least common
// multiple at most 60; level 3 pairs to 30 such as 12 と 18 or 8 と 9, the
// least common multiple 30 to 150 and at most ten times the smaller number
// (the working lists the multiples of each), the greatest common divisor of
// numbers to 50.
TEST(PracticeProblems, LeastCommonMultipleAndGreatestCommonDivisorLevels) {
  for (const practice_topic topic : {topic_lcm, topic_gcd}) {
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(std::to_string(topic) + " level " + std::to_string(level));
      std::set<std::pair<int, int>> seen;
      bool coprime_seen = false;
      bool sharing_seen = false;
      std::int64_t largest_multiple = 0;
      for_each_problem(topic, level, [&](const practice_problem& p) {
        const std::int64_t a = p.numbers[0];
        const std::int64_t b = p.numbers[1];
        EXPECT_GE(a, 2);
        EXPECT_GE(b, 2);
        EXPECT_NE(a, b);
        const bool one_divides = a % b == 0 || b % a == 0;
        const std::int64_t g = counted_gcd(a, b);
        const std::int64_t m = counted_lcm(a, b);
        (g == 1 ? coprime_seen : sharing_seen) = true;
        if (m > largest_multiple) largest_multiple = m;
        switch (level) {
          case 1:
            EXPECT_LE(a, 30);
            EXPECT_LE(b, 30);
            EXPECT_LE(std::min(a, b), 10);
            EXPECT_TRUE(one_divides);
            break;
          case 2:
            EXPECT_LE(a, 20);
            EXPECT_LE(b, 20);
            EXPECT_FALSE(one_divides);
            if (topic == topic_gcd) { EXPECT_GT(g, 1); }
            if (topic == topic_lcm) { EXPECT_LE(m, 60); }
            break;
          default:
            EXPECT_FALSE(one_divides);
            if (topic == topic_lcm) {
              EXPECT_LE(a, 30);
              EXPECT_LE(b, 30);
              EXPECT_GE(m, 30);
              EXPECT_LE(m, 150);
              EXPECT_LE(m, 10 * (a < b ? a : b));
            } else {
              EXPECT_LE(a, 50);
              EXPECT_LE(b, 50);
              EXPECT_TRUE(a > 20 || b > 20);
            }
            break;
        }
        expect_right(p, std::to_string(topic == topic_lcm ? m : g));
        seen.insert({static_cast<int>(a < b ? a : b), static_cast<int>(a < b ? b : a)});
      });
      EXPECT_GE(seen.size(), 12u) << "too few different problems for a round";
      if (level == 3) { EXPECT_TRUE(coprime_seen && sharing_seen); }
      if (topic == topic_lcm && level == 3) { EXPECT_GT(largest_multiple, 100); }
    }
  }
}

TEST(PracticeProblems, ReduceLevels) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::set<std::pair<int, int>> seen;
    for_each_problem(topic_reduce, level, [&](const practice_problem& p) {
      const std::int64_t denominator = p.numbers[0];
      const std::int64_t numerator = p.numbers[1];
      const std::int64_t g = counted_gcd(denominator, numerator);
      const mixed_answer answer = as_mixed({numerator, denominator});
      EXPECT_GT(g, 1) << "nothing to reduce";
      EXPECT_NE(answer.num, 0) << "a whole number";
      switch (level) {
        case 1:
          EXPECT_LE(denominator, 20);
          EXPECT_LT(numerator, denominator);
          EXPECT_TRUE(g == 2 || g == 3 || g == 5) << g;
          break;
        case 2: {
          EXPECT_LE(denominator, 40);
          EXPECT_LT(numerator, denominator);
          bool prime = true;
          for (std::int64_t d = 2; d < g; ++d) prime = prime && g % d != 0;
          EXPECT_FALSE(prime) << "one division would do: " << g;
          break;
        }
        default:
          EXPECT_LE(denominator, 20);
          EXPECT_GT(numerator, denominator);
          EXPECT_GE(answer.whole, 1);
          break;
      }
      expect_right(p, typed(answer));
      // The working ends in the answer, a mixed number for an improper fraction.
      working w;
      ASSERT_TRUE(work_out_problem(p, w));
      const mixed_answer got = last_figure(w);
      EXPECT_EQ(got.whole, answer.whole);
      EXPECT_EQ(got.num, answer.num);
      EXPECT_EQ(got.den, answer.den);
      EXPECT_EQ(w.steps[static_cast<std::size_t>(w.count - 1)], level == 3 ? step_carry : step_reduce);
      seen.insert({static_cast<int>(denominator), static_cast<int>(numerator)});
    });
    EXPECT_GE(seen.size(), 10u);
  }
}

TEST(PracticeProblems, CommonDenominatorLevels) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::set<std::tuple<int, int, int, int>> seen;
    for_each_problem(topic_common, level, [&](const practice_problem& p) {
      const std::int64_t b1 = p.numbers[0];
      const std::int64_t c1 = p.numbers[1];
      const std::int64_t b2 = p.numbers[2];
      const std::int64_t c2 = p.numbers[3];
      EXPECT_TRUE(is_reduced_proper(c1, b1));
      EXPECT_TRUE(is_reduced_proper(c2, b2));
      EXPECT_NE(b1, b2);
      const std::int64_t common = counted_lcm(b1, b2);
      EXPECT_LE(common, 60);
      const bool one_divides = b1 % b2 == 0 || b2 % b1 == 0;
      switch (level) {
        case 1:
          EXPECT_TRUE(one_divides);
          EXPECT_LE(b1, 12);
          EXPECT_LE(b2, 12);
          break;
        case 2:
          EXPECT_EQ(common, b1 * b2) << "coprime";
          EXPECT_LE(b1, 12);
          EXPECT_LE(b2, 12);
          break;
        default:
          EXPECT_FALSE(one_divides);
          EXPECT_LT(common, b1 * b2) << "sharing a factor";
          EXPECT_LE(b1, 20);
          EXPECT_LE(b2, 20);
          break;
      }
      // The working's second figure: both over the least common denominator.
      working w;
      ASSERT_TRUE(work_out_common_denominator(p.numbers[0], p.numbers[1], p.numbers[2],
                                              p.numbers[3], w));
      ASSERT_EQ(w.count, 2);
      const figure_numbers& f = w.figures[1];
      EXPECT_EQ(f.first.denominator, common);
      EXPECT_EQ(f.second.denominator, common);
      EXPECT_EQ(f.first.numerator * b1, c1 * common);
      EXPECT_EQ(f.second.numerator * b2, c2 * common);
      expect_right(p, std::to_string(c1 * common / b1) + "/" + std::to_string(common) + " " +
                          std::to_string(c2 * common / b2) + "/" + std::to_string(common));
      seen.insert({p.numbers[0], p.numbers[1], p.numbers[2], p.numbers[3]});
    });
    EXPECT_GE(seen.size(), 10u);
  }
}

// What a level of addition or subtraction promises, checked from the
// numbers alone.
enum class wholes { none, mixed, whole_minuend };
enum class sometimes { never, always, either };
struct mixed_expectation {
  int level;
  const char* denominators;  // "same", "multiple", "unlike", "any unlike"
  std::int64_t largest_denominator;
  wholes whole_parts;
  sometimes carry_or_borrow;
  sometimes reduction;
};

void check_mixed_level(practice_topic topic, const mixed_expectation& e) {
  const bool subtract = topic == topic_subtract;
  SCOPED_TRACE((subtract ? "subtract level " : "add level ") + std::to_string(e.level));
  std::set<std::string> seen;
  int reduced_count = 0;
  int stepped_count = 0;
  int count = 0;
  for_each_problem(topic, e.level, [&](const practice_problem& p) {
    const std::int64_t A1 = p.numbers[a1], C1 = p.numbers[c1];
    const std::int64_t A2 = p.numbers[a2], B2 = p.numbers[b2], C2 = p.numbers[c2];
    // A whole number minuend is written with the other's denominator.
    const std::int64_t B1 = p.numbers[b1];
    if (e.whole_parts == wholes::whole_minuend) {
      EXPECT_EQ(C1, 0);
      EXPECT_EQ(B1, B2);
      EXPECT_GE(A1, 1);
    } else {
      EXPECT_TRUE(is_reduced_proper(C1, B1));
    }
    EXPECT_TRUE(is_reduced_proper(C2, B2));
    EXPECT_LE(B1, e.largest_denominator);
    EXPECT_LE(B2, e.largest_denominator);
    const std::string relation = e.denominators;
    const bool one_divides = B1 % B2 == 0 || B2 % B1 == 0;
    if (relation == "same") { EXPECT_EQ(B1, B2); }
    if (relation == "multiple") { EXPECT_TRUE(B1 != B2 && one_divides); }
    if (relation == "unlike") { EXPECT_FALSE(one_divides); }
    if (relation == "any unlike") { EXPECT_NE(B1, B2); }
    const std::int64_t common = counted_lcm(B1, B2);
    EXPECT_LE(common, 60);
    switch (e.whole_parts) {
      case wholes::none:
        EXPECT_EQ(A1, 0);
        EXPECT_EQ(A2, 0);
        break;
      case wholes::mixed:
        EXPECT_GE(A1, 1);
        if (!subtract) { EXPECT_GE(A2, 1); }
        break;
      case wholes::whole_minuend: break;
    }

    const rational x{A1 * B1 + C1, B1};
    const rational y{A2 * B2 + C2, B2};
    const rational fraction_x{C1, B1};
    const rational fraction_y{C2, B2};
    rational exact{0, 1};
    bool needs_step = false;
    std::int64_t part_over_common = 0;  // the answer's fraction part over the common denominator
    if (subtract) {
      ASSERT_TRUE(less(y, x));
      exact = minus(x, y);
      needs_step = less(fraction_x, fraction_y);
      const rational part = needs_step ? plus(minus(fraction_x, fraction_y), {1, 1})
                                       : minus(fraction_x, fraction_y);
      part_over_common = part.num * (common / part.den);
    } else {
      exact = plus(x, y);
      const rational part_sum = plus(fraction_x, fraction_y);
      needs_step = less({1, 1}, part_sum);
      const rational part = needs_step ? minus(part_sum, {1, 1}) : part_sum;
      part_over_common = part.num * (common / part.den);
    }
    EXPECT_NE(part_over_common, 0) << "the answer is a whole number";
    if (e.carry_or_borrow == sometimes::always) { EXPECT_TRUE(needs_step); }
    if (e.carry_or_borrow == sometimes::never) { EXPECT_FALSE(needs_step); }
    const bool needs_reduction = test_gcd(part_over_common, common) > 1;
    if (e.reduction == sometimes::always) { EXPECT_TRUE(needs_reduction); }
    if (e.reduction == sometimes::never) { EXPECT_FALSE(needs_reduction); }
    reduced_count += needs_reduction ? 1 : 0;
    stepped_count += needs_step ? 1 : 0;
    ++count;

    // The exercise takes the numbers as typed, and its working fits and
    // ends in the answer.
    std::int32_t entry[6];
    for (int i = 0; i < 6; ++i) entry[i] = p.numbers[i];
    ASSERT_TRUE(subtract ? subtraction_rules_hold(entry) : addition_rules_hold(entry));
    working w;
    ASSERT_TRUE(work_out_mixed(entry, subtract, w));
    const mixed_answer want = as_mixed(exact);
    const mixed_answer got = last_figure(w);
    EXPECT_EQ(got.whole, want.whole);
    EXPECT_EQ(got.num, want.num);
    EXPECT_EQ(got.den, want.den);
    expect_right(p, typed(want));
    expect_wrong(p, typed(as_mixed(plus(exact, {1, common}))));
    expect_wrong(p, typed(as_mixed(minus(exact, {1, common * 2}))));
    seen.insert(shown(p));
  });
  EXPECT_GE(seen.size(), 10u);
  // Where a level may need reduction (or a carry), a good share of its
  // problems do, and a good share do not.
  if (e.reduction == sometimes::either) {
    EXPECT_GT(reduced_count, count / 5) << "reduction seldom met";
    EXPECT_LT(reduced_count, count * 4 / 5) << "reduction nearly always met";
  }
  if (e.carry_or_borrow == sometimes::either) {
    EXPECT_GT(stepped_count, count / 10) << "a carry seldom met";
    EXPECT_LT(stepped_count, count * 9 / 10) << "a carry nearly always met";
  }
}

// Addition: the same denominators below 1, with a carry, with whole parts;
// then unlike, one a multiple of the other, reduction from there on;
// coprime or sharing a factor; mixed numbers last.
TEST(PracticeProblems, AdditionLevels) {
  const mixed_expectation levels[] = {
      {1, "same", 12, wholes::none, sometimes::never, sometimes::never},
      {2, "same", 12, wholes::none, sometimes::always, sometimes::never},
      {3, "same", 12, wholes::mixed, sometimes::either, sometimes::never},
      {4, "multiple", 12, wholes::none, sometimes::never, sometimes::either},
      {5, "unlike", 20, wholes::none, sometimes::either, sometimes::either},
      {6, "any unlike", 20, wholes::mixed, sometimes::either, sometimes::either},
  };
  ASSERT_EQ(topic_levels(topic_add), static_cast<int>(std::size(levels)));
  for (const mixed_expectation& e : levels) check_mixed_level(topic_add, e);
}

// Subtraction: the same denominators, with whole parts, borrowing from
// them, a whole number minus a fraction; unlike after them, borrowing
// from mixed numbers last.
TEST(PracticeProblems, SubtractionLevelsBorrowLast) {
  const mixed_expectation levels[] = {
      {1, "same", 12, wholes::none, sometimes::never, sometimes::never},
      {2, "same", 12, wholes::mixed, sometimes::never, sometimes::never},
      {3, "same", 12, wholes::mixed, sometimes::always, sometimes::never},
      {4, "same", 12, wholes::whole_minuend, sometimes::always, sometimes::never},
      {5, "multiple", 12, wholes::none, sometimes::never, sometimes::either},
      {6, "unlike", 20, wholes::none, sometimes::never, sometimes::either},
      {7, "any unlike", 20, wholes::mixed, sometimes::always, sometimes::either},
  };
  ASSERT_EQ(topic_levels(topic_subtract), static_cast<int>(std::size(levels)));
  for (const mixed_expectation& e : levels) check_mixed_level(topic_subtract, e);
}

// No problem twice in a round, nor its numbers or operands the other way
// round (8 と 4 after 4 と 8); a difference the other way is no problem.
TEST(PracticeProblems, NoSwappedRepeatsInARound) {
  const practice_problem pairs[][2] = {
      {{topic_lcm, 1, {4, 8, 0, 0, 0, 0}}, {topic_lcm, 1, {8, 4, 0, 0, 0, 0}}},
      {{topic_gcd, 1, {3, 9, 0, 0, 0, 0}}, {topic_gcd, 1, {9, 3, 0, 0, 0, 0}}},
      {{topic_common, 1, {2, 1, 4, 3, 0, 0}}, {topic_common, 1, {4, 3, 2, 1, 0, 0}}},
      {{topic_add, 4, {0, 3, 1, 0, 6, 1}}, {topic_add, 4, {0, 6, 1, 0, 3, 1}}},
  };
  for (const auto& pair : pairs) EXPECT_TRUE(same_problem(pair[0], pair[1]));
  EXPECT_FALSE(same_problem({topic_subtract, 1, {0, 5, 4, 0, 5, 1}}, {topic_subtract, 1, {0, 5, 1, 0, 5, 4}}));
  EXPECT_FALSE(same_problem({topic_lcm, 1, {4, 8, 0, 0, 0, 0}}, {topic_lcm, 1, {4, 12, 0, 0, 0, 0}}));
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    for (int level = 1; level <= topic_levels(topic); ++level) {
      for (const char* code : {"abc", "class5", "kids", "tmux", "q"}) {
        round_state round;
        practice_levels levels;
        levels_start(levels, level);
        round_start(round, false, topic, code);
        std::vector<practice_problem> posed;
        practice_problem p;
        while (round_next(round, levels, p)) {
          for (const practice_problem& before : posed) {
            EXPECT_FALSE(same_problem(before, p)) << topic << " " << level << " " << code << ": " << shown(p);
          }
          posed.push_back(p);
          practice_answer a;
          right_answer(p, a);
          round_answer(round, levels, check_answer(p, a));
        }
        EXPECT_EQ(posed.size(), static_cast<std::size_t>(round_problems));
      }
    }
  }
}

// A line of the five-level ladder of addition and subtraction names the
// level of the same problems on this one; a line of this ladder keeps its
// own.
TEST(PracticeProblems, RecordedLevelsOfTheFiveLevelLadder) {
  const struct {
    practice_problem p;
    int recorded;
    int level;
  } table[] = {
      // addition: 1 same, 2 with a carry, 3 one a multiple, 4 unlike, 5 mixed numbers
      {{topic_add, 0, {0, 5, 1, 0, 5, 2}}, 1, 1},
      {{topic_add, 0, {0, 5, 3, 0, 5, 4}}, 2, 2},
      {{topic_add, 0, {0, 2, 1, 0, 4, 1}}, 3, 4},
      {{topic_add, 0, {0, 2, 1, 0, 3, 1}}, 4, 5},
      {{topic_add, 0, {1, 6, 5, 2, 3, 2}}, 5, 6},
      {{topic_add, 0, {1, 6, 5, 2, 6, 5}}, 5, 6},  // the same denominators among them
      // on this ladder: the kind its level poses
      {{topic_add, 0, {1, 5, 3, 2, 5, 4}}, 3, 3},
      {{topic_add, 0, {0, 2, 1, 0, 4, 1}}, 4, 4},
      {{topic_add, 0, {0, 2, 1, 0, 3, 1}}, 5, 5},
      {{topic_add, 0, {1, 2, 1, 2, 3, 1}}, 6, 6},
      // subtraction: 1 same, 2 with wholes, 3 one a multiple, 4 unlike, 5 borrowing
      {{topic_subtract, 0, {0, 5, 4, 0, 5, 1}}, 1, 1},
      {{topic_subtract, 0, {3, 5, 4, 1, 5, 1}}, 2, 2},
      {{topic_subtract, 0, {0, 2, 1, 0, 4, 1}}, 3, 5},
      {{topic_subtract, 0, {0, 3, 2, 0, 4, 1}}, 4, 6},
      {{topic_subtract, 0, {3, 4, 1, 1, 2, 1}}, 5, 7},
      {{topic_subtract, 0, {3, 5, 1, 1, 5, 3}}, 5, 7},
      {{topic_subtract, 0, {3, 5, 1, 1, 5, 3}}, 3, 3},
      {{topic_subtract, 0, {3, 5, 0, 1, 5, 2}}, 4, 4},
      {{topic_subtract, 0, {0, 2, 1, 0, 6, 1}}, 5, 5},
      // the other topics keep their levels
      {{topic_lcm, 0, {4, 6, 0, 0, 0, 0}}, 3, 3},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(shown(row.p) + " recorded at " + std::to_string(row.recorded));
    EXPECT_EQ(ladder_level(row.p, row.recorded), row.level);
  }
}

// The reduction to a mixed number, drawn figure by figure: 14/4 = 7/2 on
// the problem's band, then = 3 1/2 on the band below.
working drawn_working;
void draw_each_figure() {
  clear_screen();
  for (int i = 0; i < drawn_working.count; ++i) draw_working_figure(drawn_working, i, false);
}

TEST(PracticeProblems, ReductionToAMixedNumberDrawnOnTheBandBelow) {
  const practice_problem p{topic_reduce, 3, {4, 14, 0, 0, 0, 0}};
  ASSERT_TRUE(work_out_problem(p, drawn_working));
  ASSERT_EQ(drawn_working.count, 3);
  console_reset();
  ASSERT_TRUE(memory_run(draw_each_figure, "", 0));
  const screen_state& s = screen;
  SCOPED_TRACE(sansu_test::screen_dump(s));
  EXPECT_EQ(sansu_test::cells_text(s, 12, 39, 39), "＝");
  EXPECT_EQ(sansu_test::cells_text(s, 16, 39, 39), "＝");
  EXPECT_NE(sansu_test::row_text(s, 15).find("１"), std::string::npos);
  EXPECT_NE(sansu_test::row_text(s, 16).find("３"), std::string::npos);
  EXPECT_NE(sansu_test::row_text(s, 17).find("２"), std::string::npos);
}

// A problem's numbers as a pupil reads them: the two numbers of 最小公倍数
// and 最大公約数, the two fractions of 通分 and the two addends of a sum are
// the same problem in either order.
std::vector<std::int32_t> as_read(const practice_problem& p) {
  std::vector<std::int32_t> n(p.numbers, p.numbers + 6);
  const auto order = [&n](int first, int second, int length) {
    const std::vector<std::int32_t> x(n.begin() + first, n.begin() + first + length);
    const std::vector<std::int32_t> y(n.begin() + second, n.begin() + second + length);
    if (y < x) {
      std::copy(y.begin(), y.end(), n.begin() + first);
      std::copy(x.begin(), x.end(), n.begin() + second);
    }
  };
  if (p.topic == topic_lcm || p.topic == topic_gcd) order(0, 1, 1);
  if (p.topic == topic_common) order(0, 2, 2);
  if (p.topic == topic_add) order(0, 3, 3);
  return n;
}

// Each level's row says how many different problems it has where a sheet
// could ask for more (the worksheets refuse a count beyond it): drawn until
// no new one comes, the generator gives exactly those; any other level
// gives more than the most a sheet holds.
TEST(PracticeProblems, EachLevelHasThePoolItsRowSays) {
  constexpr int draws = 60000;
  constexpr int largest_sheet = 200;
  for (int t = 0; t < practice_topic_count; ++t) {
    const topic_row& row = topic_table[static_cast<std::size_t>(t)];
    for (int level = 1; level <= row.levels; ++level) {
      SCOPED_TRACE(std::string(row.words.romaji) + ":" + std::to_string(level));
      practice_random random;
      seed_from_code(random, "pool" + std::to_string(t) + "x" + std::to_string(level));
      std::set<std::vector<std::int32_t>> seen;
      for (int i = 0; i < draws; ++i) {
        practice_problem p;
        ASSERT_TRUE(generate_problem(static_cast<practice_topic>(t), level, random, p));
        seen.insert(as_read(p));
      }
      const int pool = row.level[static_cast<std::size_t>(level - 1)].pool;
      if (pool > 0) {
        EXPECT_EQ(static_cast<int>(seen.size()), pool);
        EXPECT_LT(pool, largest_sheet);
      } else {
        EXPECT_GE(static_cast<int>(seen.size()), largest_sheet);
      }
    }
  }
}

TEST(PracticeProblems, LevelsAndNames) {
  const struct {
    practice_topic topic;
    int levels;
    std::string name;
    std::string romaji;
  } table[] = {
      {topic_lcm, 3, "最小公倍数", "lcm"},        {topic_gcd, 3, "最大公約数", "gcd"},
      {topic_reduce, 3, "約分", "reduce"},        {topic_common, 3, "通分", "common"},
      {topic_add, 6, "分数のたし算", "add"},      {topic_subtract, 7, "分数のひき算", "subtract"},
  };
  EXPECT_EQ(std::size(table), static_cast<std::size_t>(practice_topic_count)) << "a row here for every topic";
  int most = 0;
  for (const auto& row : table) {
    most = std::max(most, row.levels);
    SCOPED_TRACE(row.romaji);
    EXPECT_EQ(topic_levels(row.topic), row.levels);
    EXPECT_EQ(topic_table[row.topic].words.name, row.name);
    EXPECT_EQ(topic_table[row.topic].words.romaji, row.romaji);
    EXPECT_EQ(topic_table[row.topic].record_word, row.romaji);
    std::string upper = row.romaji;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    for (const std::string& spelling : {row.romaji, upper}) {
      practice_topic found = topic_mixed_guard;
      ASSERT_TRUE(topic_from_record_word(spelling, found));
      EXPECT_EQ(found, row.topic);
    }
    // A level beyond the topic's own gives its highest, below 1 the first.
    EXPECT_EQ(clamp_level(row.topic, 9), row.levels);
    EXPECT_EQ(clamp_level(row.topic, 0), 1);
    EXPECT_EQ(clamp_level(row.topic, 2), 2);
    practice_random random;
    seed_from_code(random, "levels");
    practice_problem p;
    ASSERT_TRUE(generate_problem(row.topic, 9, random, p));
    EXPECT_EQ(p.level, row.levels);
  }
  EXPECT_EQ(mixed_review.name, "まぜて ふくしゅう");
  EXPECT_EQ(mixed_review.romaji, "mixed");
  EXPECT_EQ(choice_levels(mixed_choice), most);
  practice_topic found = topic_lcm;
  for (const char* other : {"mixed", "", "lcmx", "lc", "primes"}) {
    EXPECT_FALSE(topic_from_record_word(other, found)) << other;
  }
}

}  // namespace
}  // namespace sansu
