// Checking a practice answer: the line read as numbers, and the verdict,
// reason, mistake, marked step and pupil's line for typed answers to
// problems worked here by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/problems.h"
#include "tests/practice_text.h"

namespace sansu {
namespace {

std::string describe(const practice_answer& a) {
  std::string s = std::to_string(a.count) + ":";
  for (int i = 0; i < a.count; ++i) {
    const answer_number& n = a.parts[i];
    s += " [";
    if (n.has_whole) s += std::to_string(n.whole);
    if (n.has_whole && n.has_fraction) s += " ";
    if (n.has_fraction) s += std::to_string(n.numerator) + "/" + std::to_string(n.denominator);
    s += "]";
  }
  return s;
}

TEST(PracticeAnswers, LineGrammar) {
  const struct {
    std::string line;
    const char* read;  // nullptr: not an answer
  } table[] = {
      {"3", "1: [3]"},
      {"0", "1: [0]"},
      {"7/6", "1: [7/6]"},
      {"4 1/6", "1: [4 1/6]"},
      {"3/6 4/6", "2: [3/6] [4/6]"},
      {"  12/18  ", "1: [12/18]"},
      {"3 / 6", "1: [3/6]"},
      {"4   1 /6", "1: [4 1/6]"},
      {"\t2 1/2\r", "1: [2 1/2]"},
      {"123456", "1: [123456]"},
      {"999999/123456", "1: [999999/123456]"},
      {"007", "1: [7]"},
      {"", nullptr},
      {"   ", nullptr},
      {"-3", nullptr},
      {"+3", nullptr},
      {"3/0", nullptr},
      {"1234567", nullptr},
      {"1/1234567", nullptr},
      {"1 2", nullptr},
      {"1/2 3", nullptr},
      {"1 2/3 4/5", nullptr},
      {"1/2 3/4 5/6", nullptr},
      {"1/2/3", nullptr},
      {"3/", nullptr},
      {"/3", nullptr},
      {"1.5", nullptr},
      {"a", nullptr},
      {"3 a", nullptr},
      {"\xEF\xBC\x93", nullptr},         // a full-width 3 in UTF-8, as a pipe may give it
      {"1\xE3\x80\x80" "2/3", nullptr},  // with a full-width space
  };
  for (const auto& row : table) {
    SCOPED_TRACE("line \"" + row.line + "\"");
    practice_answer a;
    const bool read = parse_answer(row.line, a);
    ASSERT_EQ(read, row.read != nullptr);
    if (read) {
      EXPECT_EQ(describe(a), row.read);
    }
  }
}

TEST(PracticeAnswers, ShapeEachTopicTakes) {
  const struct {
    practice_topic topic;
    const char* line;
    bool fits;
  } table[] = {
      {topic_lcm, "12", true},        {topic_lcm, "1/2", false},     {topic_lcm, "1 1/2", false},
      {topic_gcd, "6", true},         {topic_gcd, "6/1", false},     {topic_reduce, "2/3", true},
      {topic_reduce, "3 1/2", true},  {topic_reduce, "2", true},     {topic_reduce, "1/2 1/3", false},
      {topic_common, "3/6 4/6", true}, {topic_common, "3/6", false}, {topic_common, "1", false},
      {topic_add, "1 1/2", true},     {topic_add, "1/2 1/4", false}, {topic_subtract, "3", true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(topic_romaji(row.topic)) + " \"" + row.line + "\"");
    practice_answer a;
    ASSERT_TRUE(parse_answer(row.line, a));
    EXPECT_EQ(answer_fits_topic(row.topic, a), row.fits);
  }
}

practice_problem problem(practice_topic topic, std::initializer_list<std::int32_t> numbers) {
  practice_problem p{topic, 1, {0, 0, 0, 0, 0, 0}};
  int i = 0;
  for (const std::int32_t n : numbers) p.numbers[i++] = n;
  return p;
}

// Whether the problem's working has the step.
bool working_has_step(const practice_problem& p, working_step step) {
  working w{};
  if (!work_out_problem(p, w)) return false;
  for (int i = 0; i < w.count; ++i) {
    if (w.steps[static_cast<std::size_t>(i)] == step) return true;
  }
  return false;
}

constexpr bool no_mark = false;
constexpr bool mark = true;

// Every verdict, reason and mistake, on problems worked by hand:
//   lcm 4 6 = 12, gcd 12 18 = 6, 12/18 = 2/3, 14/4 = 3 1/2,
//   1/6 and 3/4 over 12 are 2/12 and 9/12,
//   1/5 + 2/5 = 3/5, 3/5 + 4/5 = 7/5 = 1 2/5, 1/2 + 1/3 = 5/6,
//   1 5/6 + 2 2/3 = 3 9/6 = 4 3/6 = 4 1/2,
//   5/7 - 2/7 = 3/7, 3 4/5 - 1 1/5 = 2 3/5, 3/4 - 1/2 = 1/4,
//   2 1/5 - 2/5 = 1 6/5 - 2/5 = 1 4/5, 3 1/4 - 1 1/2 = 2 5/4 - 1 2/4 = 1 3/4.
TEST(PracticeAnswers, VerdictsReasonsAndMistakes) {
  const practice_problem lcm_4_6 = problem(topic_lcm, {4, 6});
  const practice_problem lcm_3_5 = problem(topic_lcm, {3, 5});
  const practice_problem gcd_12_18 = problem(topic_gcd, {12, 18});
  const practice_problem reduce_12_18 = problem(topic_reduce, {18, 12});
  const practice_problem reduce_14_4 = problem(topic_reduce, {4, 14});
  const practice_problem common_6_4 = problem(topic_common, {6, 1, 4, 3});
  const practice_problem common_2_4 = problem(topic_common, {2, 1, 4, 1});
  const practice_problem add_same = problem(topic_add, {0, 5, 1, 0, 5, 2});
  const practice_problem add_carry = problem(topic_add, {0, 5, 3, 0, 5, 4});
  const practice_problem add_unlike = problem(topic_add, {0, 2, 1, 0, 3, 1});
  const practice_problem add_mixed = problem(topic_add, {1, 6, 5, 2, 3, 2});
  const practice_problem sub_same = problem(topic_subtract, {0, 7, 5, 0, 7, 2});
  const practice_problem sub_wholes = problem(topic_subtract, {3, 5, 4, 1, 5, 1});
  const practice_problem sub_unlike = problem(topic_subtract, {0, 4, 3, 0, 2, 1});
  const practice_problem sub_borrow = problem(topic_subtract, {2, 5, 1, 0, 5, 2});
  const practice_problem sub_borrow_unlike = problem(topic_subtract, {3, 4, 1, 1, 2, 1});

  const char* const right_line = "せいかい！";
  const char* const plain_wrong = "ちがいます。";
  const char* const can_reduce = "おしい！ 約分できます。";
  const char* const make_mixed = "おしい！ 帯分数に なおしましょう。";
  const char* const smaller_denominator = "おしい！ もっと 小さい 分母で 通分できます。";
  const char* const smaller_multiple = "おしい！ もっと 小さい 公倍数が あります。";
  const char* const larger_divisor = "おしい！ もっと 大きい 公約数が あります。";
  const char* const added_across = "分母どうし、分子どうしを たしては いけません。";
  const char* const subtracted_across = "分母どうし、分子どうしを ひいては いけません。";
  const char* const same_add = "分母が 同じ ときは、分子だけを たします。";
  const char* const same_subtract = "分母が 同じ ときは、分子だけを ひきます。";
  const char* const not_raised = "通分したら、分子にも 同じ 数を かけます。";
  const char* const wholes = "整数の 部分を わすれないように しましょう。";
  const char* const carry = "くり上げた １を 整数の 部分に たしましょう。";
  const char* const no_borrow = "分子が ひけない ときは、整数から １ くり下げます。";
  const char* const not_lowered = "くり下げたら、整数の 部分を １ へらします。";
  const char* const gave_divisor = "それは 最大公約数です。公倍数を 考えましょう。";
  const char* const gave_multiple = "それは 最小公倍数です。公約数を 考えましょう。";
  const char* const one_term = "分母と 分子を 同じ 数で わります。";

  const struct {
    const char* what;
    practice_problem p;
    const char* line;
    verdict_kind kind;
    near_reason reason;
    practice_mistake mistake;
    bool marked;
    working_step step;
    const char* text;
  } table[] = {
      // least common multiple and greatest common divisor
      {"lcm", lcm_4_6, "12", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"lcm: the product", lcm_4_6, "24", verdict_near, near_smaller_multiple, mistake_none, no_mark, step_problem, smaller_multiple},
      {"lcm: a larger multiple", lcm_4_6, "36", verdict_near, near_smaller_multiple, mistake_none, no_mark, step_problem, smaller_multiple},
      {"lcm: the divisor", lcm_4_6, "2", verdict_wrong, near_none, mistake_divisor_for_multiple, no_mark, step_problem, gave_divisor},
      {"lcm: wrong", lcm_4_6, "10", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"lcm: coprime, the product is least", lcm_3_5, "15", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"gcd", gcd_12_18, "6", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"gcd: a smaller divisor", gcd_12_18, "3", verdict_near, near_larger_divisor, mistake_none, no_mark, step_problem, larger_divisor},
      {"gcd: 1", gcd_12_18, "1", verdict_near, near_larger_divisor, mistake_none, no_mark, step_problem, larger_divisor},
      {"gcd: the multiple", gcd_12_18, "36", verdict_wrong, near_none, mistake_multiple_for_divisor, no_mark, step_problem, gave_multiple},
      {"gcd: not a divisor of both", gcd_12_18, "4", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"gcd: 0", gcd_12_18, "0", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      // reduction
      {"reduce", reduce_12_18, "2/3", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"reduce: divided once", reduce_12_18, "6/9", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"reduce: the problem back", reduce_12_18, "12/18", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"reduce: numerator only", reduce_12_18, "4/18", verdict_wrong, near_none, mistake_one_term_divided, mark, step_reduce, one_term},
      {"reduce: denominator only", reduce_12_18, "12/6", verdict_wrong, near_none, mistake_one_term_divided, mark, step_reduce, one_term},
      {"reduce: wrong", reduce_12_18, "3/4", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"reduce to mixed", reduce_14_4, "3 1/2", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"reduce to mixed: improper", reduce_14_4, "7/2", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"reduce to mixed: not reduced", reduce_14_4, "3 2/4", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"reduce to mixed: both, reducing first", reduce_14_4, "14/4", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"reduce to mixed: whole left out", reduce_14_4, "1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_carry, wholes},
      // common denominators
      {"common", common_6_4, "2/12 9/12", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"common: with spaces", common_6_4, " 2 / 12   9/12 ", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"common: the product", common_6_4, "4/24 18/24", verdict_near, near_smaller_denominator, mistake_none, no_mark, step_problem, smaller_denominator},
      {"common: numerators kept", common_6_4, "1/12 3/12", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, not_raised},
      {"common: one numerator kept", common_6_4, "2/12 3/12", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, not_raised},
      {"common: numerators kept over the product", common_6_4, "1/24 3/24", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, not_raised},
      {"common: the order changed", common_6_4, "9/12 2/12", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"common: the problem back", common_6_4, "1/6 3/4", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"common: not common to both", common_6_4, "2/12 9/10", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"common: one a multiple", common_2_4, "2/4 1/4", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"common: one a multiple, over 8", common_2_4, "4/8 2/8", verdict_near, near_smaller_denominator, mistake_none, no_mark, step_problem, smaller_denominator},
      // addition
      {"add same", add_same, "3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"add same: a whole 0 in front", add_same, "0 3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"add same: across", add_same, "3/10", verdict_wrong, near_none, mistake_across, mark, step_sum, same_add},
      {"add carry", add_carry, "1 2/5", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"add carry: improper", add_carry, "7/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"add carry: improper part", add_carry, "0 7/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"add carry: carry dropped", add_carry, "2/5", verdict_wrong, near_none, mistake_carry_lost, mark, step_carry, carry},
      {"add carry: across", add_carry, "7/10", verdict_wrong, near_none, mistake_across, mark, step_sum, same_add},
      {"add unlike", add_unlike, "5/6", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"add unlike: not reduced", add_unlike, "10/12", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"add unlike: across", add_unlike, "2/5", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, added_across},
      {"add unlike: not raised", add_unlike, "2/6", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, not_raised},
      {"add unlike: wrong", add_unlike, "5/7", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
      {"add mixed", add_mixed, "4 1/2", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"add mixed: not reduced", add_mixed, "4 3/6", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"add mixed: not carried, mixed first", add_mixed, "3 9/6", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"add mixed: improper", add_mixed, "9/2", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"add mixed: carry dropped", add_mixed, "3 1/2", verdict_wrong, near_none, mistake_carry_lost, mark, step_carry, carry},
      {"add mixed: fraction part only", add_mixed, "1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, wholes},
      {"add mixed: one whole only", add_mixed, "2 1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, wholes},
      {"add mixed: no wholes, carried", add_mixed, "1 1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, wholes},
      {"add mixed: across with wholes", add_mixed, "3 7/9", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, added_across},
      {"add mixed: across without wholes", add_mixed, "7/9", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, added_across},
      {"add mixed: not raised", add_mixed, "3 7/6", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, not_raised},
      // subtraction
      {"subtract same", sub_same, "3/7", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"subtract same: across", sub_same, "3/14", verdict_wrong, near_none, mistake_across, mark, step_sum, same_subtract},
      {"subtract same: not reduced", sub_same, "6/14", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"subtract wholes", sub_wholes, "2 3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"subtract wholes: improper", sub_wholes, "13/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"subtract wholes: fraction part only", sub_wholes, "3/5", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, wholes},
      {"subtract wholes: first whole only", sub_wholes, "3 3/5", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, wholes},
      {"subtract unlike", sub_unlike, "1/4", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"subtract unlike: not reduced", sub_unlike, "2/8", verdict_near, near_reduce, mistake_none, no_mark, step_problem, can_reduce},
      {"subtract unlike: across", sub_unlike, "2/6", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, subtracted_across},
      {"subtract unlike: across, denominators subtracted", sub_unlike, "2/2", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, subtracted_across},
      {"subtract unlike: not raised", sub_unlike, "2/4", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, not_raised},
      {"borrow", sub_borrow, "1 4/5", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"borrow: improper", sub_borrow, "9/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, make_mixed},
      {"borrow: the smaller from the larger", sub_borrow, "2 1/5", verdict_wrong, near_none, mistake_no_borrow, mark, step_borrow, no_borrow},
      {"borrow: the whole not lowered", sub_borrow, "2 4/5", verdict_wrong, near_none, mistake_whole_not_lowered, mark, step_borrow, not_lowered},
      {"borrow unlike", sub_borrow_unlike, "1 3/4", verdict_right, near_none, mistake_none, no_mark, step_problem, right_line},
      {"borrow unlike: the smaller from the larger", sub_borrow_unlike, "2 1/4", verdict_wrong, near_none, mistake_no_borrow, mark, step_borrow, no_borrow},
      {"borrow unlike: the whole not lowered", sub_borrow_unlike, "2 3/4", verdict_wrong, near_none, mistake_whole_not_lowered, mark, step_borrow, not_lowered},
      {"borrow unlike: fraction part only", sub_borrow_unlike, "3/4", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, wholes},
      {"borrow unlike: wrong", sub_borrow_unlike, "1 1/4", verdict_wrong, near_none, mistake_none, no_mark, step_problem, plain_wrong},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.what) + ": \"" + row.line + "\"");
    practice_answer a;
    ASSERT_TRUE(parse_answer(row.line, a));
    ASSERT_TRUE(answer_fits_topic(row.p.topic, a));
    const answer_verdict v = check_answer(row.p, a);
    EXPECT_EQ(v.kind, row.kind);
    EXPECT_EQ(v.reason, row.reason);
    EXPECT_EQ(v.mistake, row.mistake);
    EXPECT_EQ(v.marked, row.marked);
    if (row.marked) {
      EXPECT_EQ(v.step, row.step);
      EXPECT_TRUE(working_has_step(row.p, v.step)) << "no figure to mark";
    }
    EXPECT_EQ(utf8_of(verdict_text(row.p, v)), row.text);
  }
}

std::int64_t test_gcd(std::int64_t x, std::int64_t y) { return y == 0 ? x : test_gcd(y, x % y); }
std::int64_t test_lcm(std::int64_t x, std::int64_t y) { return x / test_gcd(x, y) * y; }

// A value whole + top/bottom as a pupil types it, top/bottom reduced.
std::string typed_value(std::int64_t whole, std::int64_t top, std::int64_t bottom) {
  const std::int64_t g = test_gcd(top, bottom);
  top /= g;
  bottom /= g;
  whole += top / bottom;
  top %= bottom;
  if (top == 0) return std::to_string(whole);
  const std::string fraction = std::to_string(top) + "/" + std::to_string(bottom);
  return whole == 0 ? fraction : std::to_string(whole) + " " + fraction;
}

answer_verdict verdict_on(const practice_problem& p, const std::string& line) {
  practice_answer a;
  EXPECT_TRUE(parse_answer(line, a)) << line;
  return check_answer(p, a);
}

// The mistakes by their recipes on many generated problems: each is wrong,
// named, and marks a step the working has.
TEST(PracticeAnswers, MistakesFoundOnGeneratedProblems) {
  for (const practice_topic topic : {topic_add, topic_subtract}) {
    const bool minus = topic == topic_subtract;
    for (int level = 1; level <= 5; ++level) {
      practice_random random;
      seed_from_code(random, "mistakes" + std::to_string(topic) + "l" + std::to_string(level));
      for (int i = 0; i < 500; ++i) {
        practice_problem p;
        ASSERT_TRUE(generate_problem(topic, level, random, p));
        const std::int64_t A1 = p.numbers[0], B1 = p.numbers[1], C1 = p.numbers[2];
        const std::int64_t A2 = p.numbers[3], B2 = p.numbers[4], C2 = p.numbers[5];
        const std::int64_t L = test_lcm(B1, B2);
        const std::int64_t R1 = C1 * (L / B1), R2 = C2 * (L / B2);
        const std::int64_t wholes = minus ? A1 - A2 : A1 + A2;
        SCOPED_TRACE(std::to_string(A1) + " " + std::to_string(B1) + " " + std::to_string(C1) + " " +
                     std::to_string(A2) + " " + std::to_string(B2) + " " + std::to_string(C2));
        // A line two slips both give may be named by either.
        std::map<std::string, std::set<practice_mistake>> recipes;
        const std::int64_t across_top = minus ? (C1 > C2 ? C1 - C2 : C2 - C1) : C1 + C2;
        if (across_top > 0) {
          recipes[typed_value(wholes, across_top, B1 + B2)].insert(mistake_across);
          if (B1 != B2) recipes[typed_value(wholes, across_top, L)].insert(mistake_not_raised);
        }
        if (minus && R1 < R2) {
          // The two borrow slips give the same line when 2 (R2 - R1) = L.
          for (const std::int64_t top : {R2 - R1, R1 + L - R2}) {
            recipes[typed_value(wholes, top, L)].insert({mistake_no_borrow, mistake_whole_not_lowered});
          }
        }
        const std::int64_t x = A1 * L + R1, y = A2 * L + R2;
        const std::string right = typed_value(0, minus ? x - y : x + y, L);
        for (const auto& [line, names] : recipes) {
          SCOPED_TRACE(line);
          if (line == right) continue;  // the slip happens to give the right value
          const answer_verdict v = verdict_on(p, line);
          ASSERT_EQ(v.kind, verdict_wrong);
          EXPECT_EQ(names.count(v.mistake), 1u) << static_cast<int>(v.mistake);
          ASSERT_TRUE(v.marked);
          EXPECT_TRUE(working_has_step(p, v.step));
        }
      }
    }
  }
  // Common denominators: the numerators left as they were.
  for (int level = 1; level <= 3; ++level) {
    practice_random random;
    seed_from_code(random, "notraised" + std::to_string(level));
    for (int i = 0; i < 500; ++i) {
      practice_problem p;
      ASSERT_TRUE(generate_problem(topic_common, level, random, p));
      const std::int64_t L = test_lcm(p.numbers[0], p.numbers[2]);
      const std::string line = std::to_string(p.numbers[1]) + "/" + std::to_string(L) + " " +
                               std::to_string(p.numbers[3]) + "/" + std::to_string(L);
      SCOPED_TRACE(line);
      const answer_verdict v = verdict_on(p, line);
      EXPECT_EQ(v.kind, verdict_wrong);
      EXPECT_EQ(v.mistake, mistake_not_raised);
      EXPECT_TRUE(v.marked && working_has_step(p, v.step));
    }
  }
}

// Every line a pupil may read fits one row of the screen beside a margin:
// in code page 932 a byte is a column.
TEST(PracticeAnswers, EveryLineFitsARow) {
  const practice_problem problems[] = {
      problem(topic_add, {0, 5, 1, 0, 5, 2}), problem(topic_add, {0, 2, 1, 0, 3, 1}),
      problem(topic_subtract, {0, 7, 5, 0, 7, 2}), problem(topic_subtract, {0, 4, 3, 0, 2, 1}),
      problem(topic_lcm, {4, 6}), problem(topic_reduce, {18, 12})};
  for (const practice_problem& p : problems) {
    for (int kind = verdict_right; kind <= verdict_wrong; ++kind) {
      for (int reason = near_none; reason <= near_larger_divisor; ++reason) {
        for (int mistake = mistake_none; mistake <= mistake_one_term_divided; ++mistake) {
          const answer_verdict v{static_cast<verdict_kind>(kind), static_cast<near_reason>(reason),
                                 static_cast<practice_mistake>(mistake), false, step_problem};
          const char* text = verdict_text(p, v);
          EXPECT_LE(std::string(text).size(), 60u) << utf8_of(text);
          EXPECT_EQ(utf8_of(text).find("(not CP932"), std::string::npos);
        }
      }
    }
  }
}

// The right answer as the engine gives it, written out and read back.
TEST(PracticeAnswers, RightAnswerWrittenAndReadBack) {
  const struct {
    practice_problem p;
    const char* text;
  } table[] = {
      {problem(topic_lcm, {4, 6}), "12"},
      {problem(topic_gcd, {12, 18}), "6"},
      {problem(topic_reduce, {18, 12}), "2/3"},
      {problem(topic_reduce, {4, 14}), "3 1/2"},
      {problem(topic_common, {6, 1, 4, 3}), "2/12 9/12"},
      {problem(topic_add, {1, 6, 5, 2, 3, 2}), "4 1/2"},
      {problem(topic_subtract, {3, 4, 1, 1, 2, 1}), "1 3/4"},
      {problem(topic_add, {0, 4, 1, 0, 4, 3}), "1"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    practice_answer a;
    right_answer(row.p, a);
    char text[answer_text_capacity];
    answer_text(a, text);
    EXPECT_STREQ(text, row.text);
    practice_answer back;
    ASSERT_TRUE(parse_answer(text, back));
    EXPECT_EQ(check_answer(row.p, back).kind, verdict_right);
  }
  practice_answer longest{};
  longest.count = 2;
  longest.parts[0] = {999999, 999999, 999999, true, true};
  longest.parts[1] = {999999, 999999, 999999, true, true};
  char text[answer_text_capacity];
  answer_text(longest, text);
  EXPECT_STREQ(text, "999999 999999/999999 999999 999999/999999");
}

}  // namespace
}  // namespace sansu
