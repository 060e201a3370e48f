// Practice with the working written step by step, driven as a pupil drives
// it on the memory host: each step typed after its "＝" and read back from
// the screen, the record's lines, fading from problem to problem, the
// hint, a step shown after two misses, the detour and the practice menu's
// choice. The problems come from the round the program plays; their
// textbook steps are worked out here with plain exact arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "fractions/mixed.h"
#include "practice/practice.h"
#include "practice/step_progress.h"
#include "tests/practice_play.h"

namespace {

using namespace practice_play;

// ---- The textbook's steps, worked here ----

struct step {
  std::string tag;
  std::string text;  // as a pupil types it
};

std::string number_text(long long whole, long long numerator, long long denominator) {
  if (numerator == 0) return std::to_string(whole);
  const std::string part = std::to_string(numerator) + "/" + std::to_string(denominator);
  return whole == 0 ? part : std::to_string(whole) + " " + part;
}

// A pair's operand: a whole number over the common denominator is 0/L.
std::string operand_text(long long whole, long long numerator, long long denominator) {
  const std::string part = std::to_string(numerator) + "/" + std::to_string(denominator);
  return whole == 0 ? part : std::to_string(whole) + " " + part;
}

// 通分, くり下げ, the sum or difference, くり上げ, 約分: each when it
// changes something.
std::vector<step> textbook_steps(const sansu::practice_problem& p) {
  const bool minus = p.topic == sansu::topic_subtract;
  long long a1 = p.numbers[0], b1 = p.numbers[1], c1 = p.numbers[2];
  const long long a2 = p.numbers[3];
  long long b2 = p.numbers[4];
  const long long c2 = p.numbers[5];
  if (c1 == 0) b1 = b2;
  if (c2 == 0) b2 = b1;
  const long long l = std::lcm(b1, b2);
  long long r1 = c1 * (l / b1);
  const long long r2 = c2 * (l / b2);
  std::vector<step> steps;
  if (b1 != b2) steps.push_back({"common", operand_text(a1, r1, l) + " " + operand_text(a2, r2, l)});
  if (minus && r1 < r2) {
    a1 -= 1;
    r1 += l;
    steps.push_back({"borrow", operand_text(a1, r1, l) + " " + operand_text(a2, r2, l)});
  }
  long long whole = minus ? a1 - a2 : a1 + a2;
  long long top = minus ? r1 - r2 : r1 + r2;
  steps.push_back({minus ? "subtract" : "add", number_text(whole, top, l)});
  if (top == 0) return steps;
  if (top >= l) {
    whole += top / l;
    top %= l;
    steps.push_back({"carry", number_text(whole, top, l)});
    if (top == 0) return steps;
  }
  const long long g = std::gcd(top, l);
  if (g > 1) steps.push_back({"reduce", number_text(whole, top / g, l / g)});
  return steps;
}

// ---- The round as the program plays it ----

// ひき算's top level: unlike denominators, 通分, borrowing and 約分.
const int top = sansu::topic_levels(sansu::topic_subtract);

void fresh_steps_run(sansu::working_choice choice, int level, const char* round_code = code) {
  fresh_run_state(level);
  std::strcpy(sansu::practice.first_code, round_code);
  sansu::practice.working_given = true;
  sansu::practice.start_working = choice;
}

// The first problem of a round of the topic at the level from the code.
sansu::practice_problem first_problem(sansu::practice_topic topic, int level, const char* round_code) {
  sansu::practice_levels levels;
  sansu::levels_start(levels, level);
  sansu::round_state round;
  sansu::round_start(round, false, topic, round_code);
  sansu::practice_problem p{};
  EXPECT_TRUE(sansu::round_next(round, levels, p));
  return p;
}

// A code whose first ひき算 problem at the top level needs 通分 and
// borrowing, with 約分 at its end when asked.
const char* code_of_subtraction(bool reduce_at_end) {
  static const char* const codes[] = {"abc", "abd", "abe", "abf", "abg", "abh", "abi", "abj",
                                      "abk", "abm", "abn", "abp", "abq", "abr", "abs", "abt"};
  for (const char* c : codes) {
    const std::vector<step> steps = textbook_steps(first_problem(sansu::topic_subtract, top, c));
    if (steps.size() == (reduce_at_end ? 4u : 3u) && steps[0].tag == "common" && steps[1].tag == "borrow") {
      return c;
    }
  }
  ADD_FAILURE() << "no code gives such a problem";
  return "abc";
}

// The lines of the record whose result begins so.
std::vector<std::vector<std::string>> lines_with(const std::string& result_start) {
  std::vector<std::vector<std::string>> found;
  for (const std::string& line : record_lines()) {
    const std::vector<std::string> f = fields_of(line);
    if (f.size() == 7 && f[5].rfind(result_start, 0) == 0) found.push_back(f);
  }
  return found;
}

// Practice run again on the keys from its start, on an empty record: each
// run of a test sees the record of that run alone.
bool replay(const std::string& keys) {
  sansu::memory.record_length = 0;
  return run_practice(keys);
}

// ---- The tests ----

// Every step typed as the textbook writes it: each drawn in its place after
// its "＝" (the first beside the problem, each later one on the band below),
// each said right; the problem's end, and a line in the record for each
// step and one for the problem.
TEST(PracticeWritten, EachStepTypedInItsPlaceToTheAnswer) {
  const char* round_code = code_of_subtraction(true);
  const sansu::practice_problem p = first_problem(sansu::topic_subtract, top, round_code);
  const std::vector<step> steps = textbook_steps(p);
  fresh_steps_run(sansu::working_all, top, round_code);
  std::string keys = std::string(1, subtract_key);
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 2), "＝の あとに、つぎの 式を 書きましょう。");
  EXPECT_EQ(row_text(screen(), sansu::prompt_row), "    Enter： 書く　　？： ヒント　　Esc： れんしゅうの メニューへ");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].text);
    keys += steps[i].text + "\n";
    ASSERT_FALSE(replay(keys));
    // Its band: beside the problem for the first, each later one four rows lower.
    const int middle = 9 + 4 * static_cast<int>(i);
    EXPECT_EQ(cells_text(screen(), middle, 39, 40), "＝") << screen_dump(screen());
    if (i + 1 < steps.size()) {
      EXPECT_EQ(row_text(screen(), 3), "せいかい！") << screen_dump(screen());
    }
  }
  // The last step: the answer, in its figure's rows.
  EXPECT_EQ(row_text(screen(), 3), "せいかい！ とちゅうの 式も ぜんぶ 書けました。") << screen_dump(screen());
  const fraction v = value_of(p);
  EXPECT_NE(row_text(screen(), 9 + 4 * 3 - 1).find(wide(v.numerator % v.denominator)), std::string::npos)
      << screen_dump(screen());
  EXPECT_EQ(row_text(screen(), sansu::prompt_row).rfind("＞", 0), 0u);
  const auto step_lines = lines_with("step-");
  ASSERT_EQ(step_lines.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(step_lines[i][4], steps[i].text);
    EXPECT_EQ(step_lines[i][5], "step-" + steps[i].tag + ":right");
  }
  const std::vector<std::string> lines = record_lines();
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> end = fields_of(lines.back());
  EXPECT_EQ(end[4], steps.back().text);
  EXPECT_EQ(end[5], "right");
}

// 通分 over twice the least common denominator: accepted with its note,
// and the working goes on from what the pupil wrote, to the same answer.
TEST(PracticeWritten, APupilsOwnCommonDenominatorIsFollowed) {
  const char* round_code = code_of_subtraction(false);
  const sansu::practice_problem p = first_problem(sansu::topic_subtract, top, round_code);
  const std::vector<step> steps = textbook_steps(p);
  // The same steps over 2L: the problem's operands raised twice as far.
  sansu::practice_problem doubled = p;
  const long long l = std::lcm(static_cast<long long>(p.numbers[1]), static_cast<long long>(p.numbers[4]));
  doubled.numbers[2] = static_cast<std::int32_t>(p.numbers[2] * (2 * l / p.numbers[1]));
  doubled.numbers[5] = static_cast<std::int32_t>(p.numbers[5] * (2 * l / p.numbers[4]));
  doubled.numbers[1] = doubled.numbers[4] = static_cast<std::int32_t>(2 * l);
  const std::vector<step> own = textbook_steps(doubled);
  ASSERT_EQ(own[0].tag, "borrow");  // the pair over 2L is its problem as typed
  const std::string pair = operand_text(p.numbers[0], doubled.numbers[2], 2 * l) + " " +
                           operand_text(p.numbers[3], doubled.numbers[5], 2 * l);

  fresh_steps_run(sansu::working_all, top, round_code);
  std::string keys = std::string(1, subtract_key) + pair + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3), "正しいです。もっと 小さい 分母（" + wide(l) + "）でも できます。")
      << screen_dump(screen());
  for (const step& s : own) keys += s.text + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3), "せいかい！ とちゅうの 式も ぜんぶ 書けました。") << screen_dump(screen());
  const auto step_lines = lines_with("step-");
  ASSERT_EQ(step_lines.size(), own.size() + 1);
  EXPECT_EQ(step_lines[0][5], "step-common:other:larger-denominator");
  EXPECT_EQ(step_lines.back()[4], steps.back().text);  // the answer the textbook comes to
}

// The borrowing missed twice: the mistake named at its step with what the
// step does, then the step as the textbook writes it, and on; the problem
// counts as missed and comes back later in the round.
TEST(PracticeWritten, AStepMissedTwiceIsShownAndTheProblemComesBack) {
  const char* round_code = code_of_subtraction(false);
  const sansu::practice_problem p = first_problem(sansu::topic_subtract, top, round_code);
  const std::vector<step> steps = textbook_steps(p);
  const long long l = std::lcm(static_cast<long long>(p.numbers[1]), static_cast<long long>(p.numbers[4]));
  fresh_steps_run(sansu::working_all, top, round_code);
  std::string keys = std::string(1, subtract_key) + steps[0].text + "\n" + steps[0].text + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3),
            "分子が ひけない ときは、整数から １ くり下げます（１ ＝ " + wide(l) + "／" + wide(l) + "）。")
      << screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 4), "整数から １（＝" + wide(l) + "／" + wide(l) + "）を くり下げて、分子に たします。");
  keys += steps[0].text + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 4), "この 式に なります。よく 見て、つぎへ すすもう。") << screen_dump(screen());
  // The borrowing as the textbook writes it, on the borrowing's band.
  const std::string borrowed = row_text(screen(), 9 + 4 - 1);
  const long long borrowed_top = p.numbers[2] * (l / p.numbers[1]) + l;
  EXPECT_NE(borrowed.find(wide(borrowed_top)), std::string::npos) << screen_dump(screen());
  keys += steps[2].text + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3), "さいごまで 書けました。この もんだいは あとで もう一度 出ます。")
      << screen_dump(screen());
  const auto borrow_lines = lines_with("step-borrow:");
  ASSERT_EQ(borrow_lines.size(), 2u);
  EXPECT_EQ(borrow_lines[0][5], "step-borrow:wrong:no-borrow");
  EXPECT_EQ(borrow_lines[1][5], "step-borrow:wrong-2:no-borrow");
  EXPECT_EQ(fields_of(record_lines().back())[5], "wrong:steps");
  // The problem comes back: the same problem again within the round.
  round_follower f;
  sansu::levels_start(f.levels, top);
  sansu::round_start(f.round, false, sansu::topic_subtract, round_code);
  ASSERT_TRUE(sansu::round_next(f.round, f.levels, f.problem));
  sansu::round_end(f.round, f.levels, sansu::outcome_wrong);
  bool back = false;
  for (int i = 0; i < 4 && sansu::round_next(f.round, f.levels, f.problem); ++i) {
    back = back || (f.round.current_came_back && sansu::same_problem(f.problem, p));
    sansu::round_end(f.round, f.levels, sansu::outcome_first_try);
  }
  EXPECT_TRUE(back);
}

// The hint: the step's first move in the problem's numbers, not its
// result; the step then counts as not at the first try.
TEST(PracticeWritten, AHintGivesTheFirstMoveAndCountsAsHelp) {
  const char* round_code = code_of_subtraction(false);
  const sansu::practice_problem p = first_problem(sansu::topic_subtract, top, round_code);
  const std::vector<step> steps = textbook_steps(p);
  fresh_steps_run(sansu::working_all, top, round_code);
  std::string keys = std::string(1, subtract_key) + "?\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3), "ヒント");
  EXPECT_EQ(row_text(screen(), 4), "まず 通分します。" + wide(p.numbers[1]) + "と " + wide(p.numbers[4]) +
                                       "の 最小公倍数は いくつ？");
  for (const step& s : steps) keys += s.text + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3), "できました！ さいごまで 書けました。") << screen_dump(screen());
  const auto step_lines = lines_with("step-");
  ASSERT_EQ(step_lines.size(), steps.size());
  EXPECT_EQ(step_lines[0][5], "step-common:hint-right");
  EXPECT_EQ(step_lines[1][5], "step-borrow:right");
  EXPECT_EQ(fields_of(record_lines().back())[5], "right-2");
}

// A line that is no step: how a step is written, above the working; no
// line in the record; the step then typed right.
TEST(PracticeWritten, ALineThatIsNoStepShowsHowOneIsWritten) {
  const char* round_code = code_of_subtraction(false);
  const std::vector<step> steps = textbook_steps(first_problem(sansu::topic_subtract, top, round_code));
  fresh_steps_run(sansu::working_all, top, round_code);
  std::string keys = std::string(1, subtract_key) + "1 2 3\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 5), "こたえの 形に なって いません。下の 入れ方を 見て、なおしましょう。");
  EXPECT_EQ(row_text(screen(), 6), "式の 入れ方： ２つの 数は スペースで 分けます（１ ５／６ ２ ４／６）。");
  EXPECT_TRUE(record_lines().empty());
  keys += steps[0].text + "\n";
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 3), "せいかい！");
  EXPECT_EQ(lines_with("step-common:right").size(), 1u);
}

// Keys typed one at a time after a missed step: the step missed stays on
// the screen beside its mark; the first key of text begins a new step in
// its place, while Backspace mends the one missed. Either way the step
// typed is the one checked.
TEST(PracticeWritten, AStepMissedIsTypedAgainOrMendedKeyByKey) {
  const char* round_code = code_of_subtraction(false);
  const std::vector<step> steps = textbook_steps(first_problem(sansu::topic_subtract, top, round_code));
  // A denominator one digit too long: a step of the right shape, wrong.
  const std::string missed = steps[0].text + "0";
  const struct {
    const char* name;
    std::string again;
  } cases[] = {
      {"typed again", steps[0].text},
      {"mended", "\b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_steps_run(sansu::working_all, top, round_code);
    sansu::memory.keys_typed = true;
    std::string keys = std::string(1, subtract_key) + missed + "\n";
    ASSERT_FALSE(replay(keys));
    EXPECT_TRUE(screen_has("← ここ")) << screen_dump(screen());
    keys += c.again + "\n";
    ASSERT_FALSE(replay(keys));
    sansu::memory.keys_typed = false;
    EXPECT_EQ(row_text(screen(), 3), "せいかい！") << screen_dump(screen());
    const auto step_lines = lines_with("step-common:");
    ASSERT_EQ(step_lines.size(), 2u);
    EXPECT_EQ(step_lines[0][4], missed);
    EXPECT_EQ(step_lines[1][4], steps[0].text);
  }
}

// 通分: the least common multiple of the denominators first, after its
// sentence; a common multiple that is not the least is true, said so, and
// the fractions over it end the problem, right but not at the first try.
TEST(PracticeWritten, CommonDenominatorsStartFromTheirMultiple) {
  const sansu::practice_problem p = first_problem(sansu::topic_common, 3, code);
  const long long b1 = p.numbers[0], c1 = p.numbers[1], b2 = p.numbers[2], c2 = p.numbers[3];
  const long long l = std::lcm(b1, b2);
  const auto pair_over = [&](long long d) {
    return std::to_string(c1 * (d / b1)) + "/" + std::to_string(d) + " " + std::to_string(c2 * (d / b2)) +
           "/" + std::to_string(d);
  };
  const struct {
    long long multiple;
    const char* sentence;
    const char* end;
  } table[] = {
      {l, "の 最小公倍数 ＝ ", "せいかい！ とちゅうの 式も ぜんぶ 書けました。"},
      {2 * l, "の 公倍数　　 ＝ ", "できました！ さいごまで 書けました。"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.multiple);
    fresh_steps_run(sansu::working_all, 3);
    std::string keys = std::string(1, common_key) + std::to_string(row.multiple) + "\n";
    ASSERT_FALSE(replay(keys));
    EXPECT_EQ(row_text(screen(), 14), "  " + wide(b1) + "と " + wide(b2) + row.sentence + wide(row.multiple))
        << screen_dump(screen());
    keys += pair_over(row.multiple) + "\n";
    ASSERT_FALSE(replay(keys));
    EXPECT_EQ(row_text(screen(), 3), row.end) << screen_dump(screen());
    EXPECT_EQ(fields_of(record_lines().back())[5], row.multiple == l ? "right" : "right-2");
  }
}

// Fading: the first problems show every step but the last, which the pupil
// writes; two written right at the first try leave the step before it too.
TEST(PracticeWritten, TheLastStepsAreLeftToThePupilOneMoreAtATime) {
  const char* round_code = code_of_subtraction(false);
  fresh_steps_run(sansu::working_steps, top, round_code);
  round_follower f;
  sansu::levels_start(f.levels, top);
  sansu::round_start(f.round, false, sansu::topic_subtract, round_code);
  std::string keys = std::string(1, subtract_key);
  std::vector<std::size_t> written;  // the steps each problem left to the pupil
  sansu::practice_fading fading;
  sansu::fading_start(fading);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(sansu::round_next(f.round, f.levels, f.problem));
    const std::vector<step> steps = textbook_steps(f.problem);
    const int count = static_cast<int>(steps.size());
    const int left = count < 2 ? count : sansu::steps_to_write(fading, sansu::topic_subtract, count, sansu::working_steps);
    for (int s = count - left; s < count; ++s) keys += steps[static_cast<std::size_t>(s)].text + "\n";
    keys += "\r";
    written.push_back(static_cast<std::size_t>(left));
    if (count >= 2) sansu::count_fading(fading, sansu::topic_subtract, count, left, sansu::outcome_step_first, false);
    sansu::round_end(f.round, f.levels, sansu::outcome_first_try);
  }
  ASSERT_FALSE(replay(keys));
  // The record's steps, problem by problem: the last step, the last step,
  // the last two, the last two.
  std::vector<std::size_t> got;
  std::size_t in_problem = 0;
  for (const std::string& line : record_lines()) {
    const std::vector<std::string> fields = fields_of(line);
    if (fields[5].rfind("step-", 0) == 0) {
      ++in_problem;
    } else {
      got.push_back(in_problem);
      in_problem = 0;
    }
  }
  EXPECT_EQ(got, written);
  EXPECT_EQ(written[0], 1u);
  EXPECT_EQ(written[2], 2u);
}

// The numbers a row shows in full-width digits, in their order.
std::vector<long long> wide_numbers(const std::string& row) {
  std::vector<long long> numbers;
  bool in_number = false;
  for (std::size_t i = 0; i + 2 < row.size() + 1; ++i) {
    // "０" to "９" are EF BC 90 to EF BC 99 in UTF-8.
    const bool digit = i + 2 < row.size() && static_cast<unsigned char>(row[i]) == 0xEF &&
                       static_cast<unsigned char>(row[i + 1]) == 0xBC &&
                       static_cast<unsigned char>(row[i + 2]) >= 0x90 &&
                       static_cast<unsigned char>(row[i + 2]) <= 0x99;
    if (digit) {
      if (!in_number) numbers.push_back(0);
      numbers.back() = numbers.back() * 10 + (static_cast<unsigned char>(row[i + 2]) - 0x90);
      in_number = true;
      i += 2;
    } else {
      in_number = false;
    }
  }
  return numbers;
}

// Three misses of 通分 in a round of たし算: a short run of 通分, then back
// to the round where it was; the summary says which skill was practised.
TEST(PracticeWritten, ThreeMissesOfOneStepMakeADetourToItsSkill) {
  // たし算 level 4: unlike denominators, 通分 the first step of each.
  fresh_steps_run(sansu::working_all, 4);
  round_follower f;
  sansu::levels_start(f.levels, 4);
  sansu::round_start(f.round, false, sansu::topic_add, code);
  std::string keys(1, add_key);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sansu::round_next(f.round, f.levels, f.problem));
    const std::vector<step> steps = textbook_steps(f.problem);
    ASSERT_EQ(steps[0].tag, "common");
    // The fractions typed back as they stood: 通分 not done; then the steps.
    keys += operand_text(0, f.problem.numbers[2], f.problem.numbers[1]) + " " +
            operand_text(0, f.problem.numbers[5], f.problem.numbers[4]) + "\n";
    for (const step& s : steps) keys += s.text + "\n";
    keys += "\r";
    sansu::round_end(f.round, f.levels, sansu::outcome_second_try);
  }
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 1), "れんしゅう　よりみち") << screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 4), "  通分で まちがいが つづきました。");
  EXPECT_EQ(row_text(screen(), 6), "  通分の れんしゅうを ３もん しよう。");
  keys += "\r";
  // Three 通分 problems, each written step by step: the least common
  // multiple of the denominators the screen shows, then the two fractions.
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(replay(keys));
    ASSERT_EQ(row_text(screen(), 1).rfind("れんしゅう　よりみち：通分　" + wide(i + 1) + "もんめ", 0), 0u)
        << screen_dump(screen());
    const std::vector<long long> tops = wide_numbers(row_text(screen(), 9));
    const std::vector<long long> bottoms = wide_numbers(row_text(screen(), 11));
    ASSERT_EQ(tops.size(), 2u) << screen_dump(screen());
    ASSERT_EQ(bottoms.size(), 2u) << screen_dump(screen());
    const long long l = std::lcm(bottoms[0], bottoms[1]);
    keys += std::to_string(l) + "\n" + std::to_string(tops[0] * (l / bottoms[0])) + "/" + std::to_string(l) +
            " " + std::to_string(tops[1] * (l / bottoms[1])) + "/" + std::to_string(l) + "\n\r";
  }
  // Back to the round, at its fourth problem, and on to its summary.
  ASSERT_FALSE(replay(keys));
  EXPECT_EQ(row_text(screen(), 1).rfind("れんしゅう　分数のたし算　４もんめ", 0), 0u) << screen_dump(screen());
  while (sansu::round_next(f.round, f.levels, f.problem)) {
    for (const step& s : textbook_steps(f.problem)) keys += s.text + "\n";
    keys += "\r";
    sansu::round_end(f.round, f.levels, sansu::outcome_first_try);
  }
  ASSERT_FALSE(replay(keys));
  EXPECT_TRUE(screen_has("よりみち： 通分を ３もん（１回目で せいかい ３もん）")) << screen_dump(screen());
  // The detour's answers are in the record as 通分's.
  int common_answers = 0;
  for (const std::string& line : record_lines()) {
    const std::vector<std::string> fields = fields_of(line);
    if (fields[1] == "common" && fields[5] == "right") ++common_answers;
  }
  EXPECT_EQ(common_answers, 3);
}

// The practice menu's choice: the answer alone, the working step by step,
// every step; kept in the record, so the next run starts with it.
TEST(PracticeWritten, TheMenusChoiceIsKeptInTheRecord) {
  fresh_run_state(0);
  sansu::practice.working_given = false;
  ASSERT_FALSE(run_practice("t"));
  EXPECT_EQ(row_text(screen(), practice_menu::writing_row), " Ｔ）書くもの： とちゅうの 式も");
  EXPECT_EQ(record_lines(), std::vector<std::string>{"#setting\tworking\tsteps"});
  ASSERT_FALSE(run_practice("tt"));
  EXPECT_EQ(row_text(screen(), practice_menu::writing_row), " Ｔ）書くもの： こたえだけ");
  // The record's last word holds at the next start.
  sansu::memory.record_length = 0;
  const std::string record = "#setting\tworking\tall\n";
  std::memcpy(sansu::memory.record, record.data(), record.size());
  sansu::memory.record_length = record.size();
  ASSERT_FALSE(run_practice(""));
  EXPECT_EQ(row_text(screen(), practice_menu::writing_row), " Ｔ）書くもの： とちゅうの 式を ぜんぶ");
  sansu::practice.start_level = 5;  // a level whose working has steps to write
  ASSERT_FALSE(run_practice(std::string(1, subtract_key)));
  EXPECT_EQ(row_text(screen(), 2), "＝の あとに、つぎの 式を 書きましょう。");
}

// With no choice in the record, practice asks for the answer alone.
TEST(PracticeWritten, NoChoiceIsTheAnswerAlone) {
  fresh_run_state(5);
  sansu::practice.working_given = false;
  ASSERT_FALSE(run_practice(std::string(1, subtract_key)));
  EXPECT_EQ(row_text(screen(), 2), "");
  EXPECT_TRUE(screen_has("こたえの 入れ方")) << screen_dump(screen());
}

// ---- A round through a pipe, byte for byte ----

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys of a round of ひき算 at the top level written step by step: a
// hint first; a common denominator of the pupil's own (twice the least);
// the borrowing missed once (the whole part not made one less); a step
// missed twice, shown, the problem then coming back; the textbook's steps
// otherwise; then the summary's key and Escape at the practice menu.
// `marked_at`: the keys up to the missed borrowing, whose screen the README
// shows.
std::string steps_round_keys(std::size_t* marked_at = nullptr) {
  round_follower f;
  follow_start(f, sansu::topic_subtract, top);
  std::string keys = std::string(1, subtract_key);
  bool hinted = false, own = false, borrowed = false, shown = false;
  while (!sansu::round_over(f.round)) {
    const sansu::practice_problem& p = f.problem;
    const std::vector<step> steps = textbook_steps(p);
    sansu::problem_outcome outcome = sansu::outcome_first_try;
    const bool came_back = f.round.current_came_back;
    std::size_t from = 0;
    if (!came_back && !hinted) {
      hinted = true;
      keys += "?\n";
      outcome = sansu::outcome_second_try;
    } else if (!came_back && !own && steps[0].tag == "common") {
      own = true;
      const long long l = std::lcm(static_cast<long long>(p.numbers[1]), static_cast<long long>(p.numbers[4]));
      sansu::practice_problem doubled = p;
      doubled.numbers[2] = static_cast<std::int32_t>(p.numbers[2] * (2 * l / p.numbers[1]));
      doubled.numbers[5] = static_cast<std::int32_t>(p.numbers[5] * (2 * l / p.numbers[4]));
      doubled.numbers[1] = doubled.numbers[4] = static_cast<std::int32_t>(2 * l);
      keys += operand_text(p.numbers[0], doubled.numbers[2], 2 * l) + " " +
              operand_text(p.numbers[3], doubled.numbers[5], 2 * l) + "\n";
      for (const step& s : textbook_steps(doubled)) keys += s.text + "\n";
      from = steps.size();
    } else if (!came_back && !borrowed && steps.size() > 1 && steps[1].tag == "borrow") {
      borrowed = true;
      keys += steps[0].text + "\n";
      // The whole part kept as it was: the borrowed pair one whole larger.
      const std::size_t space = steps[1].text.find(' ');
      keys += std::to_string(std::stoll(steps[1].text.substr(0, space)) + 1) + steps[1].text.substr(space) + "\n";
      if (marked_at != nullptr) *marked_at = keys.size();
      from = 1;
      outcome = sansu::outcome_second_try;
    } else if (!came_back && !shown) {
      shown = true;
      const std::string as_typed = operand_text(p.numbers[0], p.numbers[2], p.numbers[1]) + " " +
                                   operand_text(p.numbers[3], p.numbers[5], p.numbers[4]);
      keys += as_typed + "\n" + as_typed + "\n";
      from = 1;
      outcome = sansu::outcome_wrong;
    }
    for (std::size_t i = from; i < steps.size(); ++i) keys += steps[i].text + "\n";
    keys += "\r";
    sansu::round_end(f.round, f.levels, outcome);
    sansu::round_next(f.round, f.levels, f.problem);
  }
  EXPECT_TRUE(hinted && own && borrowed && shown);
  return keys + "\r\x1b";
}

TEST(PracticeTranscript, ARoundWrittenStepByStepIsItsGoldenTranscript) {
  const std::string keys_path = SANSU_TEST_DATA "/steps.keys";
  const std::string golden_path = SANSU_TEST_DATA "/steps.out";
  const std::vector<std::string> args = {"--practice", "--steps=all", "--seed", code, "--level",
                                         std::to_string(top), "--no-record"};
  if (std::getenv("SANSU_WRITE_GOLDEN") != nullptr) {
    std::ofstream(keys_path, std::ios::binary) << steps_round_keys();
    std::ofstream(golden_path, std::ios::binary) << sansu_test::run_sansu(steps_round_keys(), args).output;
  }
  const std::string keys = file_text(keys_path);
  EXPECT_EQ(keys, steps_round_keys()) << "the round's steps are no longer the planned ones";
  const auto run = sansu_test::run_sansu(keys, args);
  EXPECT_EQ(run.exit_status, 0);
  // The capture of a step marked in the README and the manual pages: the
  // screen after the missed borrowing.
  std::size_t marked_at = 0;
  steps_round_keys(&marked_at);
  const auto marked = sansu_test::run_sansu(std::string_view(keys).substr(0, marked_at), args);
  const std::string text = capture_text(sansu_test::screen_after(marked.output));
  const std::string capture_path = SANSU_DOCS_DIR "/screens/practice-step.txt";
  if (std::getenv("SANSU_WRITE_GOLDEN") != nullptr) std::ofstream(capture_path, std::ios::binary) << text;
  EXPECT_EQ(text, file_text(capture_path)) << "docs/screens/practice-step.txt is not the round's screen";
  expect_transcript(run.output, file_text(golden_path));
}

}  // namespace
