// Checking a practice answer: the line read as numbers, and the verdict,
// reason, mistake, marked step and pupil's line for typed answers to
// problems worked here by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/problems.h"
#include "tests/practice_text.h"

namespace sansu {
namespace {

// The count comes first and each part stands in its own brackets, so one mixed number, "1: [4
// 1/6]", cannot be confused with two parts, "2: [3/6] [4/6]". The flags decide what is printed,
// not the values, so a typed whole of 0 shows while an absent whole does not. Numbers are printed
// from their values, which is why "007" comes back as 7.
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
  // The rows mark the edges of the grammar: six digits are read and seven are not, a zero
  // denominator is refused, and spaces may stand around the slash or be repeated. Two parts are
  // read when both are plain fractions. Two whole numbers, a fraction followed by a whole, or a
  // mixed number followed by a fraction are not answers.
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
  // The typed line goes into the trace because many rows differ in spacing or in a single sign,
  // and the row would otherwise be hard to find.
  for (const auto& row : table) {
    SCOPED_TRACE("line \"" + row.line + "\"");
    practice_answer a;
    const bool read = parse_answer(row.line, a);
    // This has to stop the test on a mismatch: the comparison below builds on row.read, which is
    // null for the refused lines.
    ASSERT_EQ(read, row.read != nullptr);
    if (read) {
      EXPECT_EQ(describe(a), row.read);
    }
  }
}

TEST(PracticeAnswers, ShapeEachTopicTakes) {
  // Shape is judged apart from value. For gcd, "6/1" does not fit although it equals 6, while for
  // reduce a bare "2" does fit. Common denominators need two fractions, and the other topics
  // refuse two.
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
    // The topic serves as the index into topic_table, so its entries must stay in the order of the
    // topic values for the trace to name the right one.
    SCOPED_TRACE(std::string(topic_table[row.topic].words.romaji) + " \"" + row.line + "\"");
    practice_answer a;
    // Every line here must be readable, so that a false result below speaks of the topic's shape
    // and not of the grammar.
    ASSERT_TRUE(parse_answer(row.line, a));
    EXPECT_EQ(answer_fits_topic(row.topic, a), row.fits);
  }
}

// Numbers left out stay 0 and the level is 1; a test that depends on the level sets it afterwards.
// The layout differs by topic, with denominators before numerators: reduce {18, 12} is 12/18,
// common {6, 1, 4, 3} is 1/6 and 3/4, and add {1, 6, 5, 2, 3, 2} is 1 5/6 + 2 2/3. Pass at most
// six numbers, since the list's length is not checked.
practice_problem problem(practice_topic topic, std::initializer_list<std::int32_t> numbers) {
  practice_problem p{topic, 1, {0, 0, 0, 0, 0, 0}};
  int i = 0;
  for (const std::int32_t n : numbers) p.numbers[i++] = n;
  return p;
}

// Whether the problem's working has the step.
bool working_has_step(const practice_problem& p, working_step step) {
  working w{};
  // A problem that cannot be worked out counts as having no step, so a caller expecting the step
  // fails instead of reading an unfilled working.
  if (!work_out_problem(p, w)) return false;
  // The search stops at w.count, because entries past it are not part of this working.
  for (int i = 0; i < w.count; ++i) {
    if (w.steps[static_cast<std::size_t>(i)] == step) return true;
  }
  return false;
}

// Names for the marked column of the big table below. In a no_mark row the step column is a
// filler, step_problem, and is not compared.
constexpr bool no_mark = false;
constexpr bool mark = true;

// Every verdict, reason and mistake, on problems worked by hand:
//   lcm 4 6 = 12, gcd 12 18 = 6, 12/18 = 2/3, 14/4 = 3 1/2,
//   1/6 and 3/4 over 12 are 2/12 and 9/12,
//   1/5 + 2/5 = 3/5, 3/5 + 4/5 = 7/5 = 1 2/5, 1/2 + 1/3 = 5/6,
//   1 5/6 + 2 2/3 = 3 9/6 = 4 3/6 = 4 1/2, 5/6 + 1/12 = 11/12,
//   5/7 - 2/7 = 3/7, 3 4/5 - 1 1/5 = 2 3/5, 3/4 - 1/2 = 1/4,
//   2 1/5 - 2/5 = 1 6/5 - 2/5 = 1 4/5, 3 1/4 - 1 1/2 = 2 5/4 - 1 2/4 = 1 3/4,
//   4 1/6 - 5/6 = 3 7/6 - 5/6 = 3 1/3, 3 13/15 - 14/15 = 2 28/15 - 14/15 = 2 14/15,
//   2 1/2 - 5/8 = 2 4/8 - 5/8 = 1 12/8 - 5/8 = 1 7/8, 3 - 1 2/5 = 2 5/5 - 1 2/5 = 1 3/5.
TEST(PracticeAnswers, VerdictsReasonsAndMistakes) {
  // The names give a fraction as it is read, while the numbers give the denominator first:
  // reduce_12_18 is {18, 12}. Each problem is shared by several rows, so changing one changes the
  // expected outcome of them all.
  const practice_problem lcm_4_6 = problem(topic_lcm, {4, 6});
  const practice_problem lcm_4_8 = problem(topic_lcm, {4, 8});
  const practice_problem lcm_3_5 = problem(topic_lcm, {3, 5});
  const practice_problem gcd_12_18 = problem(topic_gcd, {12, 18});
  const practice_problem reduce_12_18 = problem(topic_reduce, {18, 12});
  const practice_problem reduce_10_20 = problem(topic_reduce, {20, 10});
  const practice_problem reduce_14_4 = problem(topic_reduce, {4, 14});
  const practice_problem common_6_4 = problem(topic_common, {6, 1, 4, 3});
  const practice_problem common_2_4 = problem(topic_common, {2, 1, 4, 1});
  const practice_problem add_same = problem(topic_add, {0, 5, 1, 0, 5, 2});
  const practice_problem add_carry = problem(topic_add, {0, 5, 3, 0, 5, 4});
  const practice_problem add_unlike = problem(topic_add, {0, 2, 1, 0, 3, 1});
  const practice_problem add_multiple = problem(topic_add, {0, 6, 5, 0, 12, 1});
  const practice_problem add_mixed = problem(topic_add, {1, 6, 5, 2, 3, 2});
  const practice_problem add_to_one = problem(topic_add, {0, 4, 1, 0, 4, 3});
  const practice_problem sub_same = problem(topic_subtract, {0, 7, 5, 0, 7, 2});
  const practice_problem sub_wholes = problem(topic_subtract, {3, 5, 4, 1, 5, 1});
  const practice_problem sub_unlike = problem(topic_subtract, {0, 4, 3, 0, 2, 1});
  const practice_problem sub_borrow = problem(topic_subtract, {2, 5, 1, 0, 5, 2});
  const practice_problem sub_borrow_unlike = problem(topic_subtract, {3, 4, 1, 1, 2, 1});
  const practice_problem sub_borrow_sixths = problem(topic_subtract, {4, 6, 1, 0, 6, 5});
  const practice_problem sub_borrow_15 = problem(topic_subtract, {3, 15, 13, 0, 15, 14});
  const practice_problem sub_borrow_eighths = problem(topic_subtract, {2, 2, 1, 0, 8, 5});
  // A numerator of 0 stands for a plain whole number, so this is 3 - 1 2/5 and the 5 beside the 3
  // carries no value.
  const practice_problem sub_whole_first = problem(topic_subtract, {3, 5, 0, 1, 5, 2});

  // Columns depend on each other. A near row has a reason and no mistake; a wrong row has no
  // reason and may name a mistake. A mistake comes with a mark except mistake_unchanged, where the
  // pupil copied the problem and no step went wrong.
  const struct {
    const char* what;
    practice_problem p;
    const char* line;
    verdict_kind kind;
    near_reason reason;
    // Where several slips give one answer, the row fixes which is named. For 1 5/6 + 2 2/3 the
    // answer "3 1/2" comes from dropping the carry and also from forgetting the whole 1; the carry
    // is expected. For 4 1/6 - 5/6 the answer "1/3" is the right fraction without its whole, but
    // also 4/12, the numerators taken the wrong way round over a doubled denominator; the
    // forgotten whole is expected.
    practice_mistake mistake;
    bool marked;
    working_step step;
    // The whole sentence is compared, with its full-width digits and spaces, so a change of
    // wording in the program needs the same change here.
    const char* text;
  } table[] = {
      // least common multiple and greatest common divisor
      {"lcm", lcm_4_6, "12", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"lcm: the product", lcm_4_6, "24", verdict_wrong, near_none, mistake_not_least_multiple, mark, step_sum, "２４は ４と ６の 公倍数ですが、いちばん 小さくは ありません。"},
      {"lcm: far off, still a common multiple", lcm_4_8, "123456", verdict_wrong, near_none, mistake_not_least_multiple, mark, step_sum, "１２３４５６は ４と ８の 公倍数ですが、いちばん 小さくは ありません。"},
      {"lcm: the divisor", lcm_4_6, "2", verdict_wrong, near_none, mistake_divisor_for_multiple, mark, step_sum, "２は ４と ６の 最大公約数です。公倍数を 考えましょう。"},
      {"lcm: wrong", lcm_4_6, "10", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは １２ です。下の 式で たしかめよう。"},
      {"lcm: coprime, the product is least", lcm_3_5, "15", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"gcd", gcd_12_18, "6", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"gcd: a smaller divisor", gcd_12_18, "3", verdict_wrong, near_none, mistake_not_greatest_divisor, mark, step_sum, "３は １２と １８の 公約数ですが、いちばん 大きくは ありません。"},
      {"gcd: 1", gcd_12_18, "1", verdict_wrong, near_none, mistake_not_greatest_divisor, mark, step_sum, "１は １２と １８の 公約数ですが、いちばん 大きくは ありません。"},
      {"gcd: the multiple", gcd_12_18, "36", verdict_wrong, near_none, mistake_multiple_for_divisor, mark, step_sum, "３６は １２と １８の 最小公倍数です。公約数を 考えましょう。"},
      {"gcd: not a divisor of both", gcd_12_18, "4", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは ６ です。下の 式で たしかめよう。"},
      {"gcd: 0", gcd_12_18, "0", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは ６ です。下の 式で たしかめよう。"},
      // reduction
      {"reduce", reduce_12_18, "2/3", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"reduce: divided once", reduce_12_18, "6/9", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ ６／９は まだ 約分できます。"},
      {"reduce: divided once, a second time", reduce_10_20, "2/4", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ ２／４は まだ 約分できます。"},
      {"reduce: the problem back", reduce_12_18, "12/18", verdict_wrong, near_none, mistake_unchanged, no_mark, step_problem, "もとの 分数の ままです。下の 式で たしかめよう。"},
      {"reduce: numerator only", reduce_12_18, "4/18", verdict_wrong, near_none, mistake_one_term_divided, mark, step_reduce, "分子だけを わって います。分母と 分子を 同じ 数で わりましょう。"},
      {"reduce: denominator only", reduce_12_18, "12/6", verdict_wrong, near_none, mistake_one_term_divided, mark, step_reduce, "分母だけを わって います。分母と 分子を 同じ 数で わりましょう。"},
      {"reduce: wrong", reduce_12_18, "3/4", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは ２／３ です。下の 式で たしかめよう。"},
      {"reduce to mixed", reduce_14_4, "3 1/2", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"reduce to mixed: improper", reduce_14_4, "7/2", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, "おしい！ ７／２は 仮分数です。帯分数に なおしましょう。"},
      {"reduce to mixed: not reduced", reduce_14_4, "3 2/4", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ ２／４は まだ 約分できます。"},
      {"reduce to mixed: the problem back", reduce_14_4, "14/4", verdict_wrong, near_none, mistake_unchanged, no_mark, step_problem, "もとの 分数の ままです。下の 式で たしかめよう。"},
      {"reduce to mixed: whole left out", reduce_14_4, "1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_carry, "整数の 部分も わすれずに 計算しましょう。"},
      // common denominators
      {"common", common_6_4, "2/12 9/12", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"common: with spaces", common_6_4, " 2 / 12   9/12 ", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"common: the product", common_6_4, "4/24 18/24", verdict_near, near_smaller_denominator, mistake_none, no_mark, step_problem, "おしい！ ２４より 小さい 分母で 通分できます。"},
      {"common: numerators kept", common_6_4, "1/12 3/12", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, "分母に かけた 数を、分子にも かけます（３／４ → ９／１２）。"},
      {"common: one numerator kept", common_6_4, "2/12 3/12", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, "分母に かけた 数を、分子にも かけます（３／４ → ９／１２）。"},
      {"common: numerators kept over the product", common_6_4, "1/24 3/24", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, "分母に かけた 数を、分子にも かけます（３／４ → ９／１２）。"},
      {"common: the order changed", common_6_4, "9/12 2/12", verdict_wrong, near_none, mistake_swapped, mark, step_common_denominator, "１／６、３／４の じゅんに 書きましょう。"},
      {"common: the problem back", common_6_4, "1/6 3/4", verdict_wrong, near_none, mistake_unchanged, no_mark, step_problem, "もとの 分数の ままです。下の 式で たしかめよう。"},
      {"common: each right, not common", common_6_4, "2/12 6/8", verdict_wrong, near_none, mistake_not_common, mark, step_common_denominator, "２つの 分母を 同じ 数に そろえましょう。"},
      {"common: not common to both", common_6_4, "2/12 9/10", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは ２／１２と ９／１２ です。下の 式で たしかめよう。"},
      {"common: one a multiple", common_2_4, "2/4 1/4", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"common: one a multiple, over 8", common_2_4, "4/8 2/8", verdict_near, near_smaller_denominator, mistake_none, no_mark, step_problem, "おしい！ ８より 小さい 分母で 通分できます。"},
      // addition
      {"add same", add_same, "3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"add same: a whole 0 in front", add_same, "0 3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"add same: across", add_same, "3/10", verdict_wrong, near_none, mistake_denominators_added, mark, step_sum, "分母が 同じ ときは、分子だけを たします。分母は ５の ままです。"},
      {"add carry", add_carry, "1 2/5", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"add carry: improper", add_carry, "7/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, "おしい！ ７／５は 仮分数です。帯分数に なおしましょう。"},
      {"add carry: improper part", add_carry, "0 7/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, "おしい！ ７／５は 仮分数です。帯分数に なおしましょう。"},
      {"add carry: carry dropped", add_carry, "2/5", verdict_wrong, near_none, mistake_carry_lost, mark, step_carry, "くり上げた １を 整数の 部分に たしましょう。"},
      {"add carry: across", add_carry, "7/10", verdict_wrong, near_none, mistake_denominators_added, mark, step_sum, "分母が 同じ ときは、分子だけを たします。分母は ５の ままです。"},
      {"add unlike", add_unlike, "5/6", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"add unlike: not reduced", add_unlike, "10/12", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ １０／１２は まだ 約分できます。"},
      {"add unlike: across", add_unlike, "2/5", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, "分母が ちがう ときは、まず 通分して 分母を そろえましょう。"},
      {"add unlike: not raised", add_unlike, "2/6", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, "分母に かけた 数を、分子にも かけます（１／２ → ３／６）。"},
      {"add unlike: wrong", add_unlike, "5/7", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは ５／６ です。下の 式で たしかめよう。"},
      {"add unlike: common, then the denominators added", add_multiple, "11/24", verdict_wrong, near_none, mistake_denominators_added, mark, step_sum, "分母が 同じ ときは、分子だけを たします。分母は １２の ままです。"},
      {"add mixed", add_mixed, "4 1/2", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"add mixed: not reduced", add_mixed, "4 3/6", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ ３／６は まだ 約分できます。"},
      {"add mixed: not carried, mixed first", add_mixed, "3 9/6", verdict_near, near_improper_part, mistake_none, no_mark, step_problem, "おしい！ ９／６は １より 大きいので、くり上げましょう。"},
      {"add mixed: improper", add_mixed, "9/2", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, "おしい！ ９／２は 仮分数です。帯分数に なおしましょう。"},
      {"add: a whole number with a fraction of 0", add_to_one, "1 0/4", verdict_near, near_whole_number, mistake_none, no_mark, step_problem, "おしい！ 分子が ０の ときは、整数だけを 書きます。"},
      {"add mixed: carry dropped", add_mixed, "3 1/2", verdict_wrong, near_none, mistake_carry_lost, mark, step_carry, "くり上げた １を 整数の 部分に たしましょう。"},
      {"add mixed: fraction part only", add_mixed, "1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"add mixed: one whole only", add_mixed, "2 1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"add mixed: no wholes, carried", add_mixed, "1 1/2", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"add mixed: across with wholes", add_mixed, "3 7/9", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, "分母が ちがう ときは、まず 通分して 分母を そろえましょう。"},
      {"add mixed: across without wholes", add_mixed, "7/9", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, "分母が ちがう ときは、まず 通分して 分母を そろえましょう。"},
      {"add mixed: not raised", add_mixed, "3 7/6", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, "分母に かけた 数を、分子にも かけます（２／３ → ４／６）。"},
      // subtraction
      {"subtract same", sub_same, "3/7", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"subtract same: across", sub_same, "3/14", verdict_wrong, near_none, mistake_denominators_added, mark, step_sum, "分母が 同じ ときは、分子だけを ひきます。分母は ７の ままです。"},
      {"subtract same: not reduced", sub_same, "6/14", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ ６／１４は まだ 約分できます。"},
      {"subtract wholes", sub_wholes, "2 3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"subtract wholes: improper", sub_wholes, "13/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, "おしい！ １３／５は 仮分数です。帯分数に なおしましょう。"},
      {"subtract wholes: fraction part only", sub_wholes, "3/5", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"subtract wholes: first whole only", sub_wholes, "3 3/5", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"subtract unlike", sub_unlike, "1/4", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"subtract unlike: not reduced", sub_unlike, "2/8", verdict_near, near_reduce, mistake_none, no_mark, step_problem, "おしい！ ２／８は まだ 約分できます。"},
      {"subtract unlike: across", sub_unlike, "2/6", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, "分母が ちがう ときは、まず 通分して 分母を そろえましょう。"},
      {"subtract unlike: across, denominators subtracted", sub_unlike, "2/2", verdict_wrong, near_none, mistake_across, mark, step_common_denominator, "分母が ちがう ときは、まず 通分して 分母を そろえましょう。"},
      {"subtract unlike: not raised", sub_unlike, "2/4", verdict_wrong, near_none, mistake_not_raised, mark, step_common_denominator, "分母に かけた 数を、分子にも かけます（１／２ → ２／４）。"},
      {"borrow", sub_borrow, "1 4/5", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"borrow: improper", sub_borrow, "9/5", verdict_near, near_mixed_number, mistake_none, no_mark, step_problem, "おしい！ ９／５は 仮分数です。帯分数に なおしましょう。"},
      {"borrow: the smaller from the larger", sub_borrow, "2 1/5", verdict_wrong, near_none, mistake_no_borrow, mark, step_borrow, "分子が ひけない ときは、整数から １ くり下げます（１ ＝ ５／５）。"},
      {"borrow: the whole not lowered", sub_borrow, "2 4/5", verdict_wrong, near_none, mistake_whole_not_lowered, mark, step_borrow, "くり下げたら、整数の 部分を １ へらします（２ → １）。"},
      {"borrow: the whole lowered, the one not added", sub_borrow, "1 1/5", verdict_wrong, near_none, mistake_borrow_not_added, mark, step_borrow, "くり下げた １（５／５）を 分子に たしてから ひきましょう。"},
      {"borrow unlike", sub_borrow_unlike, "1 3/4", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"borrow unlike: the smaller from the larger", sub_borrow_unlike, "2 1/4", verdict_wrong, near_none, mistake_no_borrow, mark, step_borrow, "分子が ひけない ときは、整数から １ くり下げます（１ ＝ ４／４）。"},
      {"borrow unlike: the whole not lowered", sub_borrow_unlike, "2 3/4", verdict_wrong, near_none, mistake_whole_not_lowered, mark, step_borrow, "くり下げたら、整数の 部分を １ へらします（３ → ２）。"},
      {"borrow unlike: fraction part only", sub_borrow_unlike, "3/4", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"borrow unlike: wrong", sub_borrow_unlike, "1 1/2", verdict_wrong, near_none, mistake_none, no_mark, step_problem, "ざんねん。こたえは １ ３／４ です。下の 式で たしかめよう。"},
      {"borrow: the whole part forgotten", sub_borrow_sixths, "1/3", verdict_wrong, near_none, mistake_wholes_left_out, mark, step_sum, "整数の 部分も わすれずに 計算しましょう。"},
      {"borrow: ten borrowed", sub_borrow_15, "2 9/15", verdict_wrong, near_none, mistake_borrowed_ten, mark, step_borrow, "くり下げる １は １０では なく、１５／１５です。"},
      {"borrow: lowered, then the wrong way round", sub_borrow_eighths, "1 1/8", verdict_wrong, near_none, mistake_borrow_not_added, mark, step_borrow, "くり下げた １（８／８）を 分子に たしてから ひきましょう。"},
      {"whole minus fraction", sub_whole_first, "1 3/5", verdict_right, near_none, mistake_none, no_mark, step_problem, "せいかい！"},
      {"whole minus fraction: nothing borrowed", sub_whole_first, "2 2/5", verdict_wrong, near_none, mistake_no_borrow, mark, step_borrow, "分子が ひけない ときは、整数から １ くり下げます（１ ＝ ５／５）。"},
      {"whole minus fraction: the whole not lowered", sub_whole_first, "2 3/5", verdict_wrong, near_none, mistake_whole_not_lowered, mark, step_borrow, "くり下げたら、整数の 部分を １ へらします（３ → ２）。"},
      {"whole minus fraction: the one not added", sub_whole_first, "1 2/5", verdict_wrong, near_none, mistake_borrow_not_added, mark, step_borrow, "くり下げた １（５／５）を 分子に たしてから ひきましょう。"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.what) + ": \"" + row.line + "\"");
    practice_answer a;
    ASSERT_TRUE(parse_answer(row.line, a));
    // An answer of the wrong shape has no place in this table; check_answer is reached after both
    // the grammar and the shape have let the line through.
    ASSERT_TRUE(answer_fits_topic(row.p.topic, a));
    const answer_verdict v = check_answer(row.p, a);
    EXPECT_EQ(v.kind, row.kind);
    EXPECT_EQ(v.reason, row.reason);
    EXPECT_EQ(v.mistake, row.mistake);
    EXPECT_EQ(v.marked, row.marked);
    if (row.marked) {
      EXPECT_EQ(v.step, row.step);
      // For lcm and gcd the step's value is still compared above, but the working is not asked
      // whether it holds that step.
      if (row.p.topic != topic_lcm && row.p.topic != topic_gcd) {
        EXPECT_TRUE(working_has_step(row.p, v.step)) << "no figure to mark";
      }
    }
    char line[line_capacity];
    // The false says this is not the last try, so a near answer gets its encouraging words here;
    // the closing words are tested further down.
    verdict_line(row.p, a, v, false, line);
    EXPECT_EQ(utf8_of(line), row.text);
  }
}

// A near answer given a second time ends the problem: its last words, and
// the step that would have made it right marked.
TEST(PracticeAnswers, ASecondNearAnswerEndsWithItsStepMarked) {
  // The number in the text is the divisor that would have done the work in one go, not the one
  // still left in the pupil's answer. For 10/20 answered as 2/4 it is 10, the gcd of 10 and 20,
  // although 2/4 itself needs just 2. For 4 3/6 it is 3.
  const struct {
    practice_problem p;
    const char* line;
    working_step step;
    const char* text;
  } table[] = {
      {problem(topic_reduce, {20, 10}), "2/4", step_reduce, "まだ 約分できます。最大公約数の １０で わると、１回で できます。"},
      {problem(topic_add, {1, 6, 5, 2, 3, 2}), "4 3/6", step_reduce, "まだ 約分できます。最大公約数の ３で わると、１回で できます。"},
      {problem(topic_reduce, {4, 14}), "7/2", step_carry, "まだ 仮分数の ままです。帯分数に なおしましょう。"},
      {problem(topic_add, {1, 6, 5, 2, 3, 2}), "3 9/6", step_carry, "分数の 部分が まだ １より 大きいです。整数に くり上げましょう。"},
      {problem(topic_common, {6, 1, 4, 3}), "4/24 18/24", step_common_denominator, "もっと 小さい 分母（１２）で 通分できます。"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    practice_answer a;
    ASSERT_TRUE(parse_answer(row.line, a));
    const answer_verdict first = check_answer(row.p, a);
    // The second verdict is made from the first, so a first verdict that was not near would make
    // the rest of the row meaningless.
    ASSERT_EQ(first.kind, verdict_near);
    // The kind must stay near: a second near answer is not turned into a wrong one. What changes
    // is the mark and its step, which check_answer leaves unset for a near answer, as the no_mark
    // rows above show.
    const answer_verdict last = last_try_verdict(first);
    EXPECT_EQ(last.kind, verdict_near);
    EXPECT_TRUE(last.marked);
    EXPECT_EQ(last.step, row.step);
    EXPECT_TRUE(working_has_step(row.p, last.step));
    char line[line_capacity];
    // The true selects the closing words. The same problem, answer and last verdict go in
    // together, because the sentence draws its numbers from them.
    verdict_line(row.p, a, last, true, line);
    EXPECT_EQ(utf8_of(line), row.text);
  }
}

// Where the teacher allows it, an improper fraction is a finished answer at
// the levels whose denominators are the same, and nowhere else.
TEST(PracticeAnswers, AnImproperFractionWhereTheTeacherAllowsIt) {
  // 3/5 + 4/5 = 7/5 and, below, 1/2 + 2/3 = 7/6. Both sums are above 1, so each can be answered as
  // an improper fraction, and the pair differs in whether the denominators are alike.
  practice_problem like = problem(topic_add, {0, 5, 3, 0, 5, 4});
  like.level = 2;
  practice_problem unlike = problem(topic_add, {0, 2, 1, 0, 3, 2});
  // problem() leaves the level at 1, so it is set to the topic's top level here.
  unlike.level = static_cast<std::int8_t>(topic_levels(topic_add));
  // These two hold the premise of the test. If the levels were rearranged, the test would stop
  // here and not fail later with a puzzling verdict.
  ASSERT_TRUE(level_has_like_denominators(topic_add, like.level));
  ASSERT_FALSE(level_has_like_denominators(topic_add, unlike.level));
  const answer_rules allowed{true};
  // The rows refer to the two problems above and do not copy them, so those must outlive the
  // table. The allowance lifts one demand and no other: "14/10" stays near even when allowed,
  // since it still reduces to 7/5, and "7/6" stays near at the level with unlike denominators.
  const struct {
    const practice_problem& p;
    const char* line;
    answer_rules rules;
    verdict_kind kind;
  } table[] = {
      {like, "7/5", {}, verdict_near},   {like, "7/5", allowed, verdict_right},
      {like, "1 2/5", allowed, verdict_right}, {like, "0 7/5", allowed, verdict_right},
      {like, "14/10", allowed, verdict_near},  {unlike, "7/6", allowed, verdict_near},
      {unlike, "1 1/6", allowed, verdict_right},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    practice_answer a;
    ASSERT_TRUE(parse_answer(row.line, a));
    EXPECT_EQ(check_answer(row.p, a, row.rules).kind, row.kind);
  }
}

// Euclid's method: 6 and 4 become 4 and 2, then 2 and 0, giving 2. With one argument 0 the result
// is the other one, which typed_value relies on for a top of 0. The test does its own arithmetic
// so that expected values do not come from the code being tested.
std::int64_t test_gcd(std::int64_t x, std::int64_t y) { return y == 0 ? x : test_gcd(y, x % y); }
// Dividing before multiplying keeps the intermediate value small: for 6 and 4 it is 6 / 2 * 4 =
// 12. The arguments must not both be 0.
std::int64_t test_lcm(std::int64_t x, std::int64_t y) { return x / test_gcd(x, y) * y; }

// A value whole + top/bottom as a pupil types it, top/bottom reduced.
std::string typed_value(std::int64_t whole, std::int64_t top, std::int64_t bottom) {
  const std::int64_t g = test_gcd(top, bottom);
  top /= g;
  bottom /= g;
  whole += top / bottom;
  top %= bottom;
  // A value with no fraction left is written as a bare whole number, since "4 0/1" would bring in
  // a fault of form.
  if (top == 0) return std::to_string(whole);
  const std::string fraction = std::to_string(top) + "/" + std::to_string(bottom);
  return whole == 0 ? fraction : std::to_string(whole) + " " + fraction;
}

answer_verdict verdict_on(const practice_problem& p, const std::string& line) {
  practice_answer a;
  // The check does not stop the function, because gtest's ASSERT macros need a function returning
  // void. A line that fails to parse is reported here and the verdict after it means nothing.
  EXPECT_TRUE(parse_answer(line, a)) << line;
  return check_answer(p, a);
}

// A slip as a recipe of its own: the mistake it shows, the step of the
// working it goes wrong at, and the value it gives, whole + top/bottom.
struct recipe {
  practice_mistake mistake;
  working_step step;
  // The fraction is kept as the slip leaves it, so it may be improper or unreduced, as in 3 9/6.
  // Compare two recipes with same_value and not field by field.
  std::int64_t whole, top, bottom;
};

// Cross-multiplied, so nothing is rounded and nothing needs reducing. 3 9/6 against 4 1/2 gives (3
// * 6 + 9) * 2 = 54 and (4 * 2 + 1) * 6 = 54. Both bottoms must be positive.
bool same_value(const recipe& r, std::int64_t whole, std::int64_t top, std::int64_t bottom) {
  return (r.whole * r.bottom + r.top) * bottom == (whole * bottom + top) * r.bottom;
}

// The slips of addition and subtraction that miss the value, the commonest
// first: single slips before two at once (a slip with the whole parts also
// left out, or with the smaller numerator taken from the larger as well).
std::vector<recipe> slips(const practice_problem& p) {
  const bool minus = p.topic == topic_subtract;
  std::int64_t A1 = p.numbers[0], B1 = p.numbers[1], C1 = p.numbers[2];
  std::int64_t A2 = p.numbers[3], B2 = p.numbers[4], C2 = p.numbers[5];
  // A whole number brings no denominator of its own, so it takes the other one's. Otherwise the
  // number stored beside it could make the problem look unlike and offer slips no pupil could make
  // there.
  if (C1 == 0) B1 = B2;
  if (C2 == 0) B2 = B1;
  const std::int64_t L = test_lcm(B1, B2);
  // The numerators raised to the common denominator. For 3 1/4 - 1 1/2, L is 4, R1 is 1 and R2 is
  // 2.
  const std::int64_t R1 = C1 * (L / B1), R2 = C2 * (L / B2);
  // The wholes combined on their own, with no carry or borrow. For 3 1/4 - 1 1/2 this is 2, while
  // the right answer's whole is 1.
  const std::int64_t W = minus ? A1 - A2 : A1 + A2;
  // The right answer counted in L-ths: 3 1/4 - 1 1/2 is 13 - 6 = 7 quarters, which splits into
  // right_whole 1 and right_rest 3. Carrying and borrowing need no case of their own this way.
  const std::int64_t right_top = minus ? (A1 * L + R1) - (A2 * L + R2) : (A1 * L + R1) + (A2 * L + R2);
  const std::int64_t right_whole = right_top / L, right_rest = right_top % L;
  const bool unlike = B1 != B2;
  const bool borrow = minus && R1 < R2;
  // The numerators combined as printed, without raising; `raised` below is the same after raising.
  // In a subtraction either can be 0 or negative, and the slips built on it are then dropped by
  // the guard in `slip`.
  const std::int64_t tops = minus ? C1 - C2 : C1 + C2;
  const std::int64_t raised = minus ? R1 - R2 : R1 + R2;
  std::vector<recipe> r;
  auto slip = [&](practice_mistake m, working_step s, std::int64_t w, std::int64_t t, std::int64_t b) {
    // A recipe needs a positive fraction and a whole of 0 or more. This lets the calls below stay
    // free of conditions: negative values, which a pupil cannot type, and slips that leave no
    // fraction are discarded here.
    if (t > 0 && b > 0 && w >= 0) r.push_back({m, s, w, t, b});
  };
  // single slips
  if (unlike) {
    // Top with top and bottom with bottom. 1 5/6 + 2 2/3 gives 3 7/9. A subtraction also adds the
    // denominators here, so 3/4 - 1/2 gives 2/6.
    slip(mistake_across, step_common_denominator, W, tops, B1 + B2);
    // The other way across in a subtraction takes the denominators from each other as well: 3/4 -
    // 1/2 gives 2/2. It needs B1 > B2 to leave a denominator at all.
    if (minus && B1 > B2) slip(mistake_across, step_common_denominator, W, tops, B1 - B2);
  }
  // The common denominator is reached correctly and then added to itself: 1/5 + 2/5 gives 3/10,
  // and 5/6 + 1/12 gives 11/24.
  slip(mistake_denominators_added, step_sum, W, raised, 2 * L);
  if (unlike) {
    // The denominator is changed but the numerators are left: 1/2 + 1/3 gives 2/6. The next call
    // does the same over the product of the denominators; when that equals L it repeats this value
    // under the same name.
    slip(mistake_not_raised, step_common_denominator, W, tops, L);
    slip(mistake_not_raised, step_common_denominator, W, tops, B1 * B2);
  }
  if (borrow) {
    // The smaller numerator is taken from the larger whichever comes first: 2 1/5 - 2/5 gives 2
    // 1/5.
    slip(mistake_no_borrow, step_borrow, W, R2 - R1, L);
    // The one is added to the numerator but not taken from the whole, so the answer is exactly 1
    // too large: 2 4/5 in place of 1 4/5.
    slip(mistake_whole_not_lowered, step_borrow, right_whole + 1, right_rest, L);
  }
  // The sum must be strictly above L. At exactly L, as in 1/4 + 3/4, no fraction is left over to
  // write after the carry is lost.
  if (!minus && R1 + R2 > L) slip(mistake_carry_lost, step_carry, right_whole - 1, right_rest, L);
  if (A1 > 0 || A2 > 0) {
    if (right_whole > 0) slip(mistake_wholes_left_out, step_sum, 0, right_rest, L);
    if (minus) {
      // The second whole is not subtracted: 3 4/5 - 1 1/5 gives 3 3/5 in place of 2 3/5.
      if (A2 > 0) slip(mistake_wholes_left_out, step_sum, right_whole + A2, right_rest, L);
    } else {
      // The first whole, the second, or both are forgotten while the carry is kept. For 1 5/6 + 2
      // 2/3 = 4 1/2 this gives 3 1/2, 2 1/2 and 1 1/2. A whole of 0 is passed over because leaving
      // it out changes nothing.
      for (const std::int64_t dropped : {A1, A2, A1 + A2}) {
        if (dropped > 0) slip(mistake_wholes_left_out, step_sum, right_whole - dropped, right_rest, L);
      }
    }
  }
  if (borrow) {
    // The whole is lowered but the one never reaches the numerator, which is then subtracted the
    // wrong way round: 2 1/2 - 5/8 gives 1 1/8.
    slip(mistake_borrow_not_added, step_borrow, W - 1, R2 - R1, L);
    // Ten is added to the numerator, as in column subtraction, in place of L: 3 13/15 - 14/15
    // gives 13 + 10 - 14 = 9 and so 2 9/15. With tenths, ten is the correct amount and there is no
    // slip.
    if (L != 10) slip(mistake_borrowed_ten, step_borrow, W - 1, R1 + 10 - R2, L);
  }
  // two slips at once
  if (W > 0) {
    // The earlier slips again with the wholes forgotten too, so 1 5/6 + 2 2/3 gives 7/9. Without a
    // whole, W being 0, they would merely repeat the single slips.
    if (unlike) {
      slip(mistake_across, step_common_denominator, 0, tops, B1 + B2);
      if (minus && B1 > B2) slip(mistake_across, step_common_denominator, 0, tops, B1 - B2);
    }
    slip(mistake_denominators_added, step_sum, 0, raised, 2 * L);
    if (unlike) {
      slip(mistake_not_raised, step_common_denominator, 0, tops, L);
      slip(mistake_not_raised, step_common_denominator, 0, tops, B1 * B2);
    }
  }
  // Covers the subtractions in which C1 - C2 is negative and the earlier calls were discarded. 2
  // 1/2 - 5/8 gives 2 4/10, then 4/10 with the whole forgotten. The three loops stay separate so
  // that both forms of one mistake come before the next mistake.
  for (const std::int64_t w : {W, std::int64_t{0}}) {
    if (minus && unlike && C1 < C2) slip(mistake_across, step_common_denominator, w, C2 - C1, B1 + B2);
  }
  for (const std::int64_t w : {W, std::int64_t{0}}) {
    // For 4 1/6 - 5/6 this gives 4 4/12 and 4/12. The second equals 1/3, the same as the forgotten
    // whole part, which stands earlier in the list and so gives the name.
    if (borrow) slip(mistake_denominators_added, step_sum, w, R2 - R1, 2 * L);
  }
  for (const std::int64_t w : {W, std::int64_t{0}}) {
    if (minus && unlike && C1 < C2) {
      slip(mistake_not_raised, step_common_denominator, w, C2 - C1, L);
      slip(mistake_not_raised, step_common_denominator, w, C2 - C1, B1 * B2);
    }
  }
  std::vector<recipe> missing;
  for (const recipe& each : r) {
    // Some slips land on the right answer and cannot be told from it. 2 1/4 - 3/4 without adding
    // the borrowed one gives 1 2/4, which is the correct 1 1/2, so that recipe is dropped.
    if (!same_value(each, 0, right_top, L)) missing.push_back(each);
  }
  return missing;
}

// Each slip applied to many generated problems of every level: the answer
// it gives is named by its mistake, or by a commoner one that gives the same
// answer, and marked at that mistake's step, which the working shows.
TEST(PracticeAnswers, EachSlipIsNamedByTheCommonestMistakeThatGivesIt) {
  std::map<practice_mistake, int> named;
  int whole_part_forgotten = 0;
  for (const practice_topic topic : {topic_add, topic_subtract}) {
    for (int level = 1; level <= topic_levels(topic); ++level) {
      practice_random random;
      // Each topic and level seeds its own sequence from a fixed text, so a failing problem can be
      // met again by rerunning, and altering one level's problems does not shift those of another.
      seed_from_code(random, "slips" + std::to_string(topic) + "l" + std::to_string(level));
      for (int i = 0; i < 800; ++i) {
        practice_problem p;
        ASSERT_TRUE(generate_problem(topic, level, random, p));
        std::string numbers;
        for (const std::int32_t n : p.numbers) numbers += " " + std::to_string(n);
        SCOPED_TRACE("level " + std::to_string(level) + ":" + numbers);
        const std::vector<recipe> all = slips(p);
        for (std::size_t k = 0; k < all.size(); ++k) {
          const recipe& r = all[k];
          // Two slips with one value lead to the same typed line, so the verdict cannot tell them
          // apart. The earliest recipe with this value is the one expected, and the recipe itself
          // when none comes before it.
          std::size_t first = k;
          for (std::size_t j = 0; j < k && first == k; ++j) {
            if (same_value(all[j], r.whole, r.top, r.bottom)) first = j;
          }
          const std::string line = typed_value(r.whole, r.top, r.bottom);
          SCOPED_TRACE(line);
          const answer_verdict v = verdict_on(p, line);
          // The line is in finished form and its value is not the right one, so neither a right
          // nor a near verdict can be correct. Without a wrong verdict the mistake and step below
          // are not worth comparing.
          ASSERT_EQ(v.kind, verdict_wrong);
          EXPECT_EQ(v.mistake, all[first].mistake);
          EXPECT_TRUE(v.marked);
          EXPECT_EQ(v.step, all[first].step);
          EXPECT_TRUE(working_has_step(p, v.step));
          // Counted under the name the program gave, not the recipe that produced the line, so a
          // mistake hidden behind a commoner one is not counted as met.
          ++named[v.mistake];
          // Compares the two fractions without dividing: the first is the smaller when C1 * B2 <
          // C2 * B1. For 1/5 and 2/5 that is 5 < 10.
          const bool borrowed = p.numbers[2] * p.numbers[4] < p.numbers[5] * p.numbers[1];
          if (r.mistake == mistake_wholes_left_out && r.whole == 0 && borrowed) ++whole_part_forgotten;
        }
      }
    }
  }
  // Every mistake of addition and subtraction is met, and the whole part
  // forgotten after borrowing often.
  for (const practice_mistake m :
       {mistake_across, mistake_not_raised, mistake_denominators_added, mistake_wholes_left_out,
        mistake_carry_lost, mistake_no_borrow, mistake_whole_not_lowered, mistake_borrow_not_added,
        mistake_borrowed_ten}) {
    // The loops above would also pass with no slips at all. These minimum counts make sure each
    // mistake was really exercised; a mistake never named reads as 0 from the map and fails.
    EXPECT_GT(named[m], 20) << mistakes[m].word;
  }
  EXPECT_GT(whole_part_forgotten, 300);
}

// Common denominators on generated problems: the problem typed back, the
// numerators kept, the two fractions in the other order, each right over a
// denominator of its own.
TEST(PracticeAnswers, TheSlipsOfCommonDenominators) {
  // Writes the fraction just as given. typed_value would reduce it, and here the unreduced
  // denominator is the very thing being judged.
  auto fraction = [](std::int64_t top, std::int64_t bottom) {
    return std::to_string(top) + "/" + std::to_string(bottom);
  };
  for (int level = 1; level <= topic_levels(topic_common); ++level) {
    practice_random random;
    seed_from_code(random, "common" + std::to_string(level));
    for (int i = 0; i < 500; ++i) {
      practice_problem p;
      ASSERT_TRUE(generate_problem(topic_common, level, random, p));
      const std::int64_t B1 = p.numbers[0], C1 = p.numbers[1], B2 = p.numbers[2], C2 = p.numbers[3];
      const std::int64_t L = test_lcm(B1, B2);
      // For 1/6 and 3/4, with L = 12, the lines are "1/6 3/4", "1/12 3/12", "9/12 2/12" and "2/12
      // 18/24". In the last one both values are right and each numerator is raised properly, but
      // doubling the second fraction leaves the denominators different.
      const struct {
        std::string line;
        practice_mistake mistake;
        bool marked;
      } table[] = {
          {fraction(C1, B1) + " " + fraction(C2, B2), mistake_unchanged, false},
          {fraction(C1, L) + " " + fraction(C2, L), mistake_not_raised, true},
          {fraction(C2 * (L / B2), L) + " " + fraction(C1 * (L / B1), L), mistake_swapped, true},
          {fraction(C1 * (L / B1), L) + " " + fraction(2 * C2 * (L / B2), 2 * L), mistake_not_common, true},
      };
      for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        const answer_verdict v = verdict_on(p, row.line);
        EXPECT_EQ(v.kind, verdict_wrong);
        EXPECT_EQ(v.mistake, row.mistake);
        EXPECT_EQ(v.marked, row.marked);
        // The copied problem carries no mark, so there is no step to look for in its working.
        if (row.marked) {
          EXPECT_TRUE(working_has_step(p, v.step));
        }
      }
    }
  }
}

// The right answer as the engine gives it, written out and read back.
TEST(PracticeAnswers, RightAnswerWrittenAndReadBack) {
  // The rows cover each form an answer can take: a whole number, a fraction, a mixed number and
  // two fractions. The last sum, 1/4 + 3/4, must come out as "1", with no fraction of 0 behind it.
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
    // Goes through the pupil's own path, so the text shown as the answer is also one the program
    // accepts when typed. A change to the writing or to the grammar alone breaks this.
    ASSERT_TRUE(parse_answer(text, back));
    EXPECT_EQ(check_answer(row.p, back).kind, verdict_right);
  }
  // The largest text a buffer of answer_text_capacity must take: two mixed numbers of six-digit
  // figures, six being the most digits the grammar reads. That is 20 characters each and a space,
  // 41 in all, plus the terminator. It is not read back, since the grammar refuses a mixed number
  // followed by another part.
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
