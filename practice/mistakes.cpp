/*
 * Finds the slip that explains a wrong answer, and fills the blanks of the line that tells the
 * pupil about it. The problem is first boiled down to a set of facts; then a table of rules is
 * tried in order, each working out what its slip would have produced and comparing that with the
 * answer. The first match wins, so the table's order decides between slips that give the same
 * number. Filling a line works out the facts afresh, so nothing is kept between calls.
 */
#include "practice/mistakes.h"

#include <cstdint>

#include "fractions/mixed.h"
#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/exact.h"
#include "practice/line_text.h"
#include "practice/problems.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

// The lines name the problem's numbers in full-width digits; a blank is
// "%s".
const mistake_info mistakes[mistake_count] = {
    {mistake_none, step_problem, "", "ざんねん。こたえは %s です。下の 式で たしかめよう。",
     numbers_right_answer},
    {mistake_across, step_common_denominator, "across",
     "分母が ちがう ときは、まず 通分して 分母を そろえましょう。", numbers_none},
    {mistake_not_raised, step_common_denominator, "not-raised",
     "分母に かけた 数を、分子にも かけます（%s → %s）。", numbers_raised_example},
    {mistake_denominators_added, step_sum, "denominators-added",
     "分母が 同じ ときは、分子だけを %s。分母は %sの ままです。", numbers_verb_denominator},
    {mistake_wholes_left_out, step_sum, "wholes-left-out",
     "整数の 部分も わすれずに 計算しましょう。", numbers_none},
    {mistake_carry_lost, step_carry, "carry-lost", "くり上げた １を 整数の 部分に たしましょう。",
     numbers_none},
    {mistake_no_borrow, step_borrow, "no-borrow",
     "分子が ひけない ときは、整数から １ くり下げます（１ ＝ %s）。", numbers_one_whole},
    {mistake_whole_not_lowered, step_borrow, "whole-not-lowered",
     "くり下げたら、整数の 部分を １ へらします（%s → %s）。", numbers_whole_lowered},
    {mistake_borrow_not_added, step_borrow, "borrow-not-added",
     "くり下げた １（%s）を 分子に たしてから ひきましょう。", numbers_one_whole},
    {mistake_borrowed_ten, step_borrow, "borrowed-ten", "くり下げる １は １０では なく、%sです。",
     numbers_one_whole},
    {mistake_swapped, step_common_denominator, "swapped", "%s、%sの じゅんに 書きましょう。",
     numbers_problem_fractions},
    {mistake_not_common, step_common_denominator, "not-common",
     "２つの 分母を 同じ 数に そろえましょう。", numbers_none},
    {mistake_unchanged, step_problem, "unchanged",
     "もとの 分数の ままです。下の 式で たしかめよう。", numbers_none},
    {mistake_one_term_divided, step_reduce, "one-term-divided",
     "%sだけを わって います。分母と 分子を 同じ 数で わりましょう。", numbers_term_divided},
    {mistake_divisor_for_multiple, step_sum, "divisor-for-multiple",
     "%sは %sと %sの 最大公約数です。公倍数を 考えましょう。", numbers_answer_and_pair},
    {mistake_multiple_for_divisor, step_sum, "multiple-for-divisor",
     "%sは %sと %sの 最小公倍数です。公約数を 考えましょう。", numbers_answer_and_pair},
    {mistake_not_least_multiple, step_sum, "not-least-multiple",
     "%sは %sと %sの 公倍数ですが、いちばん 小さくは ありません。", numbers_answer_and_pair},
    {mistake_not_greatest_divisor, step_sum, "not-greatest-divisor",
     "%sは %sと %sの 公約数ですが、いちばん 大きくは ありません。", numbers_answer_and_pair},
};

// A row has two lines, each followed by the kind of numbers its own blanks take. The two may
// differ: for near_reduce the first names the typed fraction, the second the divisor. A changed
// line must keep its "%s" in the order add_blank fills them.
const near_info near_reasons[near_reason_count] = {
    {near_none, step_problem, "", "", numbers_none, "", numbers_none},
    {near_reduce, step_reduce, "reduce", "おしい！ %sは まだ 約分できます。", numbers_typed_fraction,
     "まだ 約分できます。最大公約数の %sで わると、１回で できます。", numbers_divisor},
    {near_mixed_number, step_carry, "mixed-number",
     "おしい！ %sは 仮分数です。帯分数に なおしましょう。", numbers_typed_fraction,
     "まだ 仮分数の ままです。帯分数に なおしましょう。", numbers_none},
    {near_improper_part, step_carry, "improper-part",
     "おしい！ %sは １より 大きいので、くり上げましょう。", numbers_typed_fraction,
     "分数の 部分が まだ １より 大きいです。整数に くり上げましょう。", numbers_none},
    {near_whole_number, step_carry, "whole-number",
     "おしい！ 分子が ０の ときは、整数だけを 書きます。", numbers_none,
     "分子が ０の ときは、整数だけを 書きます。", numbers_none},
    {near_smaller_denominator, step_common_denominator, "smaller-denominator",
     "おしい！ %sより 小さい 分母で 通分できます。", numbers_typed_denominator,
     "もっと 小さい 分母（%s）で 通分できます。", numbers_common_denominator},
};

namespace {

// --- what a problem is made of ----------------------------------------------

// The numbers of a problem the rules look at. For addition and subtraction:
// the operands, a whole number's denominator taken from the other, their
// least common denominator, the numerators over it, the whole parts worked,
// and the value. For common denominators B1 C1 B2 C2, for reduction B1 C1,
// for the whole numbers A1 and A2.
struct facts {
  exercise_id exercise;  // the exercise that works the problem
  bool minus;
  std::int64_t A1, B1, C1, A2, B2, C2;
  std::int64_t L, R1, R2, W;
  exact value;
  bool unlike;
  bool wholes;  // a whole part in the problem
};

facts facts_of(const practice_problem& p) {
  // Fields an exercise does not use stay 0 through the early returns below; numbers_raised_example
  // tests for that before it divides.
  facts f{};
  f.exercise = topic_table[p.topic].exercise;
  const std::int32_t* n = p.numbers;
  switch (f.exercise) {
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd:
      f.A1 = n[0];
      f.A2 = n[1];
      return f;
    case exercise_id_reduce:
      // A reduction's numbers come denominator first, then numerator.
      f.B1 = n[0];
      f.C1 = n[1];
      return f;
    case exercise_id_common_denominator:
      f.B1 = n[0];
      f.C1 = n[1];
      f.B2 = n[2];
      f.C2 = n[3];
      f.L = lcm(n[0], n[2]);
      return f;
    case exercise_id_add:
    case exercise_id_subtract: break;
  }
  f.minus = f.exercise == exercise_id_subtract;
  f.A1 = n[a1];
  f.B1 = n[b1];
  f.C1 = n[c1];
  f.A2 = n[a2];
  f.B2 = n[b2];
  f.C2 = n[c2];
  // A whole number borrows the other's denominator, so it never counts as unlike. 3 - 1 2/5 is
  // worked as 3 0/5 - 1 2/5, with R1 = 0 and R2 = 2. This must come before L, which is made from
  // both denominators.
  if (f.C1 == 0) f.B1 = f.B2;
  if (f.C2 == 0) f.B2 = f.B1;
  f.L = lcm(static_cast<std::int32_t>(f.B1), static_cast<std::int32_t>(f.B2));
  // 2 1/2 + 1 2/3: L = 6, R1 = 1 * 3 = 3, R2 = 2 * 2 = 4, W = 3, and the value is 5/2 + 5/3 =
  // 25/6. L is a multiple of both denominators, so the divisions leave no remainder.
  f.R1 = f.C1 * (f.L / f.B1);
  f.R2 = f.C2 * (f.L / f.B2);
  f.W = f.minus ? f.A1 - f.A2 : f.A1 + f.A2;
  const exact x = make(f.A1 * f.B1 + f.C1, f.B1);
  const exact y = make(f.A2 * f.B2 + f.C2, f.B2);
  f.value = f.minus ? subtract(x, y) : add(x, y);
  f.unlike = f.B1 != f.B2;
  f.wholes = f.A1 > 0 || f.A2 > 0;
  return f;
}

exact value_of(const answer_number& n) {
  // Without a fraction the denominator is 1, so a whole number needs no case of its own; 4 1/6
  // becomes 25/6. Lowest terms make 2/4 and 1/2 the same value, so rules that compare values catch
  // a slip whether or not the pupil reduced it.
  return make(std::int64_t{n.whole} * n.denominator + n.numerator, n.denominator);
}

// wholes + top/bottom, for a top above 0.
bool gives(exact given, std::int64_t wholes, std::int64_t top, std::int64_t bottom) {
  // A slip that leads to a numerator of 0 or less, or to a whole part below 0, counts as no match.
  // The rules lean on this and pass differences such as C1 - C2 or W - 1 unchecked.
  if (top <= 0 || bottom <= 0 || wholes < 0) return false;
  return equal(given, add(whole_of(wholes), make(top, bottom)));
}

// --- the rules, commonest first ------------------------------------------------

enum mistake_rule : std::uint8_t {
  rule_across,                 // unlike: tops with tops, bottoms with bottoms
  rule_denominators_added,     // over one denominator, the denominators added too
  rule_not_raised,             // over a common denominator, the numerators as they were
  rule_no_borrow,              // the smaller numerator from the larger
  rule_whole_not_lowered,      // borrowed, the whole kept
  rule_carry_lost,             // the carried one dropped
  rule_wholes_left_out,        // a whole part dropped
  rule_borrow_not_added,       // the whole lowered, the numerators then the wrong way round
  rule_borrowed_ten,           // ten borrowed into the numerator
  rule_across_alone,           // across, and the wholes dropped as well
  rule_denominators_added_alone,
  rule_not_raised_alone,
  rule_across_reversed,        // subtraction: across, the smaller numerator from the larger
  rule_denominators_added_reversed,
  rule_not_raised_reversed,
  rule_common_unchanged,       // common denominators: the problem typed back
  rule_common_not_raised,
  rule_common_swapped,
  rule_common_not_common,
  rule_reduce_one_term,
  rule_reduce_wholes_left_out,
  rule_divisor_for_multiple,
  rule_multiple_for_divisor,
  rule_not_least_multiple,
  rule_not_greatest_divisor,
};

// Several rules may lead to one mistake: across, across alone and across reversed are different
// sums, but the pupil reads the same line for them.
struct rule_row {
  mistake_rule rule;
  practice_mistake mistake;
};

// The order the rules are tried in: single slips before two at once, and
// among single slips the ones tutors meet most first.
constexpr rule_row rules[] = {
    {rule_across, mistake_across},
    {rule_denominators_added, mistake_denominators_added},
    {rule_not_raised, mistake_not_raised},
    {rule_no_borrow, mistake_no_borrow},
    {rule_whole_not_lowered, mistake_whole_not_lowered},
    {rule_carry_lost, mistake_carry_lost},
    {rule_wholes_left_out, mistake_wholes_left_out},
    {rule_borrow_not_added, mistake_borrow_not_added},
    {rule_borrowed_ten, mistake_borrowed_ten},
    {rule_across_alone, mistake_across},
    {rule_denominators_added_alone, mistake_denominators_added},
    {rule_not_raised_alone, mistake_not_raised},
    {rule_across_reversed, mistake_across},
    {rule_denominators_added_reversed, mistake_denominators_added},
    {rule_not_raised_reversed, mistake_not_raised},
    {rule_common_unchanged, mistake_unchanged},
    {rule_common_not_raised, mistake_not_raised},
    {rule_common_swapped, mistake_swapped},
    {rule_common_not_common, mistake_not_common},
    {rule_reduce_one_term, mistake_one_term_divided},
    {rule_reduce_wholes_left_out, mistake_wholes_left_out},
    {rule_divisor_for_multiple, mistake_divisor_for_multiple},
    {rule_multiple_for_divisor, mistake_multiple_for_divisor},
    {rule_not_least_multiple, mistake_not_least_multiple},
    {rule_not_greatest_divisor, mistake_not_greatest_divisor},
};

// Addition and subtraction: whether the answer is what the slip gives, the
// whole parts worked (wholes) or, for the rules marked alone, left out.
bool mixed_rule_gives(mistake_rule rule, const facts& f, exact given) {
  const bool add_op = !f.minus;
  const std::int64_t tops = add_op ? f.C1 + f.C2 : f.C1 - f.C2;      // as they stand
  const std::int64_t raised = add_op ? f.R1 + f.R2 : f.R1 - f.R2;    // over L
  // The cases below that need a borrow can be told apart with 3 1/7 - 1 3/7, where W = 2, R1 = 1,
  // R2 = 3 and the value is 1 5/7.
  const bool borrow = f.minus && f.R1 < f.R2;
  const bool alone = f.W > 0;  // leaving the wholes out changes the answer
  switch (rule) {
    case rule_across:
    case rule_across_alone: {
      if (!f.unlike) return false;
      const std::int64_t w = rule == rule_across ? f.W : 0;
      // With no whole parts left, the alone form would only repeat the plain rule.
      if (rule == rule_across_alone && !alone) return false;
      // 1/2 + 1/3 gives 2/5. In a subtraction the denominators may have been subtracted as well,
      // so 3/4 - 1/3 matches both 2/7 and 2/1; the second needs B1 above B2 to leave a
      // denominator.
      return gives(given, w, tops, f.B1 + f.B2) ||
             (f.minus && f.B1 > f.B2 && gives(given, w, tops, f.B1 - f.B2));
    }
    case rule_denominators_added:
      // The numerators are right here and only the denominator is doubled: 1/5 + 2/5 gives 3/10.
      return gives(given, f.W, raised, 2 * f.L);
    case rule_denominators_added_alone:
      return alone && gives(given, 0, raised, 2 * f.L);
    case rule_not_raised:
    case rule_not_raised_alone: {
      if (!f.unlike) return false;
      if (rule == rule_not_raised_alone && !alone) return false;
      const std::int64_t w = rule == rule_not_raised ? f.W : 0;
      // The pupil's common denominator may be the least one or the plain product: 1/4 + 1/6
      // matches 2/12 and 2/24.
      return gives(given, w, tops, f.L) || gives(given, w, tops, f.B1 * f.B2);
    }
    case rule_no_borrow:
      // 3 1/7 - 1 3/7 gives 2 2/7 this way.
      return borrow && gives(given, f.W, f.R2 - f.R1, f.L);
    case rule_whole_not_lowered:
      // 3 1/7 - 1 3/7 gives 2 5/7, one more than the value. In 3 1/4 - 1 3/4 this slip and
      // rule_no_borrow both give 2 1/2, and the earlier row, rule_no_borrow, is reported.
      return borrow && equal(given, add(f.value, whole_of(1)));
    case rule_carry_lost:
      // The numerators must pass L, not just reach it: a sum of exactly L leaves a whole number
      // with no fraction beside it. 2 1/2 + 1 2/3 is 4 1/6, and 3 1/6 when the carry is dropped.
      return add_op && f.R1 + f.R2 > f.L && equal(given, subtract(f.value, whole_of(1)));
    case rule_wholes_left_out: {
      if (!f.wholes) return false;
      // Only the fraction of the result was written: 1/6 for 4 1/6. A value without a fraction
      // part is ruled out, as 0 would then match.
      if (whole_part(f.value) > 0 && equal(given, fraction_part(f.value)) &&
          f.value.den > 1) {
        return true;
      }
      // Leaving out the second whole part of a subtraction makes the result larger: 3 5/7 - 1 2/7
      // is 2 3/7, and 3 3/7 without taking the 1.
      if (f.minus) return f.A2 > 0 && equal(given, add(f.value, whole_of(f.A2)));
      // In an addition either whole part or both may be missing: 2 1/2 + 1 2/3 matches 2 1/6, 3
      // 1/6 and 1 1/6. Of these, 3 1/6 is already taken by rule_carry_lost, which comes earlier.
      return (f.A1 > 0 && equal(given, subtract(f.value, whole_of(f.A1)))) ||
             (f.A2 > 0 && equal(given, subtract(f.value, whole_of(f.A2)))) ||
             equal(given, subtract(f.value, whole_of(f.W)));
    }
    case rule_borrow_not_added:
      // 3 1/7 - 1 3/7 gives 1 2/7: the whole was lowered, but the 7/7 never reached the numerator.
      return borrow && gives(given, f.W - 1, f.R2 - f.R1, f.L);
    case rule_borrowed_ten:
      // With L = 10, ten is the right amount to borrow, so there is no slip to find. 3 1/7 - 1 3/7
      // gives 1 8/7, that is 2 1/7.
      return borrow && f.L != 10 && gives(given, f.W - 1, f.R1 + 10 - f.R2, f.L);
    case rule_across_reversed:
      // Takes up the subtractions where rule_across finds no positive numerator. 3 1/4 - 1 2/3
      // matches 2 1/7, and 1/7 with the wholes dropped too.
      if (!f.minus || !f.unlike || f.C1 >= f.C2) return false;
      return gives(given, f.W, f.C2 - f.C1, f.B1 + f.B2) ||
             gives(given, 0, f.C2 - f.C1, f.B1 + f.B2);
    case rule_denominators_added_reversed:
      if (!borrow) return false;
      return gives(given, f.W, f.R2 - f.R1, 2 * f.L) || gives(given, 0, f.R2 - f.R1, 2 * f.L);
    case rule_not_raised_reversed:
      if (!f.minus || !f.unlike || f.C1 >= f.C2) return false;
      return gives(given, f.W, f.C2 - f.C1, f.L) || gives(given, 0, f.C2 - f.C1, f.L) ||
             gives(given, f.W, f.C2 - f.C1, f.B1 * f.B2) ||
             gives(given, 0, f.C2 - f.C1, f.B1 * f.B2);
    default: return false;
  }
}

// Common denominators: first fraction B1 C1, second B2 C2.
bool common_rule_gives(mistake_rule rule, const facts& f, const practice_answer& a) {
  const answer_number& x = a.parts[0];
  const answer_number& y = a.parts[1];
  const exact first = make(f.C1, f.B1);
  const exact second = make(f.C2, f.B2);
  const std::int64_t d = x.denominator;
  // One denominator for both fractions, and a multiple of each of the problem's; it need not be
  // the least.
  const bool common = y.denominator == d && d % f.B1 == 0 && d % f.B2 == 0;
  switch (rule) {
    case rule_common_unchanged:
      // Compares the typed terms, not the values, since equal values would also fit fractions
      // properly raised. It has to be tried before rule_common_not_common, which an unchanged pair
      // with unlike denominators would match as well.
      return x.numerator == f.C1 && x.denominator == f.B1 && y.numerator == f.C2 &&
             y.denominator == f.B2;
    case rule_common_not_raised: {
      if (!common) return false;
      const bool first_right = equal(value_of(x), first);
      const bool second_right = equal(value_of(y), second);
      // A kept numerator is a slip only where the denominator changed. For 3/4 and 1/6, typing
      // 3/12 2/12 matches: the first numerator was kept, the second raised. Two right fractions
      // would also pass, so the rule relies on the answer being wrong.
      const bool first_kept = x.numerator == f.C1 && d != f.B1;
      const bool second_kept = y.numerator == f.C2 && d != f.B2;
      return (first_right || first_kept) && (second_right || second_kept);
    }
    case rule_common_swapped:
      // 1/4 and 1/6 typed as 2/12 3/12.
      return common && equal(value_of(x), second) && equal(value_of(y), first);
    case rule_common_not_common:
      // Each fraction was raised correctly, but to its own denominator: 1/4 and 1/6 typed as 2/8
      // 2/12.
      return y.denominator != d && equal(value_of(x), first) && equal(value_of(y), second);
    default: return false;
  }
}

bool reduce_rule_gives(mistake_rule rule, const facts& f, const answer_number& n) {
  const std::int64_t denominator = f.B1;
  const std::int64_t numerator = f.C1;
  switch (rule) {
    case rule_reduce_one_term:
      if (!n.has_fraction || n.whole != 0) return false;
      // Tries each common divisor, not just the greatest. 12/18 with k = 2 matches 6/18, numerator
      // divided, and 12/9, denominator divided. The terms are compared as typed, because the slip
      // shows in them and not in the value.
      for (std::int64_t k = 2; k <= denominator; ++k) {
        if (denominator % k != 0 || numerator % k != 0) continue;
        if ((n.numerator == numerator / k && n.denominator == denominator) ||
            (n.numerator == numerator && n.denominator == denominator / k)) {
          return true;
        }
      }
      return false;
    case rule_reduce_wholes_left_out: {
      const exact value = make(numerator, denominator);
      // 14/4 is 3 1/2, and 1/2 matches. A value below 1, or a whole number, has nothing to leave
      // out in this way.
      return value.num > value.den && value.den > 1 && equal(value_of(n), fraction_part(value));
    }
    default: return false;
  }
}

bool whole_rule_gives(mistake_rule rule, const facts& f, const answer_number& n) {
  const auto a = static_cast<std::int32_t>(f.A1);
  const auto b = static_cast<std::int32_t>(f.A2);
  const std::int64_t v = n.whole;
  // v >= 1 is tested first because 0 is divisible by everything, and on the next line because a %
  // 0 is undefined.
  const bool multiple = v >= 1 && v % a == 0 && v % b == 0;
  const bool divisor = v >= 1 && a % v == 0 && b % v == 0;
  switch (rule) {
    // For 12 and 18, 6 is the divisor given for the multiple 36, and 36 the reverse. When both
    // numbers are equal the two coincide, and the last test keeps a right answer from matching.
    case rule_divisor_for_multiple: return f.exercise == exercise_id_lcm && v == gcd(a, b) && !multiple;
    case rule_multiple_for_divisor: return f.exercise == exercise_id_gcd && v == lcm(a, b) && !divisor;
    // Holds for the least multiple too, as the rule below does for the greatest divisor, so both
    // count on a wrong answer being passed in.
    case rule_not_least_multiple: return f.exercise == exercise_id_lcm && multiple;
    case rule_not_greatest_divisor: return f.exercise == exercise_id_gcd && divisor;
    default: return false;
  }
}

bool rule_gives(mistake_rule rule, const facts& f, const practice_answer& a) {
  // The exercise picks the family of rules, and a family returns false for a rule outside it. That
  // lets one table serve all the topics.
  switch (f.exercise) {
    case exercise_id_add:
    case exercise_id_subtract: return mixed_rule_gives(rule, f, value_of(a.parts[0]));
    case exercise_id_common_denominator: return common_rule_gives(rule, f, a);
    case exercise_id_reduce: return reduce_rule_gives(rule, f, a.parts[0]);
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd: return whole_rule_gives(rule, f, a.parts[0]);
  }
  return false;
}

// --- the lines' numbers --------------------------------------------------------

// A number as a pupil writes it: "３", "７／６", "４ １／６".
void add_number(line_writer& w, const answer_number& n) {
  // The whole part is written when it was typed, or when there is no fraction, so that a number is
  // never left empty.
  if (n.has_whole || !n.has_fraction) add_wide(w, n.whole);
  if (n.has_whole && n.has_fraction) add_byte(w, ' ');
  if (n.has_fraction) add_fraction(w, n.numerator, n.denominator);
}

void add_answer(line_writer& w, const practice_answer& a) {
  for (int i = 0; i < a.count; ++i) {
    if (i > 0) add_text(w, "と ");
    add_number(w, a.parts[i]);
  }
}

// The blanks of a line, in order, each written by its own case.
void add_blank(line_writer& w, line_numbers numbers, int blank, const facts& f,
               const practice_problem& p, const practice_answer& a) {
  const answer_number& n = a.parts[0];
  switch (numbers) {
    case numbers_none: return;
    case numbers_right_answer: {
      practice_answer right;
      right_answer(p, right);
      add_answer(w, right);
      return;
    }
    case numbers_typed_answer: add_answer(w, a); return;
    case numbers_verb_denominator:
      if (blank == 0) {
        add_text(w, f.minus ? "ひきます" : "たします");
      } else {
        add_wide(w, f.L);
      }
      return;
    case numbers_common_denominator: add_wide(w, f.L); return;
    case numbers_raised_example: {
      // The fraction whose denominator grows the more (the second when both
      // do alike), and the same over the common denominator.
      std::int64_t b = f.B2, c = f.C2;
      // A whole number as second operand has no fraction to show, so the first is taken. A whole
      // first operand cannot get in by B1 < B2, as it shares the second's denominator. For 1/2 +
      // 2/3 the line shows 1/2 and then 1 * 3 over 6, 3/6.
      if (f.B1 < f.B2 || f.C2 == 0) {
        b = f.B1;
        c = f.C1;
      }
      if (b <= 0 || f.L <= 0) return;  // not a problem of two fractions
      if (blank == 0) {
        add_fraction(w, c, b);
      } else {
        add_fraction(w, c * (f.L / b), f.L);
      }
      return;
    }
    // One whole over the common denominator: 7/7 when L is 7.
    case numbers_one_whole: add_fraction(w, f.L, f.L); return;
    case numbers_whole_lowered: add_wide(w, blank == 0 ? f.A1 : f.A1 - 1); return;
    case numbers_problem_fractions:
      if (blank == 0) {
        add_fraction(w, f.C1, f.B1);
      } else {
        add_fraction(w, f.C2, f.B2);
      }
      return;
    // If the denominator still stands as in the problem, the numerator was the term divided: 6/18
    // for 12/18.
    case numbers_term_divided: add_text(w, n.denominator == f.B1 ? "分子" : "分母"); return;
    case numbers_answer_and_pair: add_wide(w, blank == 0 ? n.whole : blank == 1 ? f.A1 : f.A2); return;
    case numbers_typed_fraction: add_fraction(w, n.numerator, n.denominator); return;
    case numbers_typed_denominator: add_wide(w, n.denominator); return;
    case numbers_divisor:
      // What divides the fraction in one step: the problem's own for
      // reduction, else the fraction given.
      if (f.exercise == exercise_id_reduce) {
        // The typed fraction would give too small a number here: for 12/18 answered 6/9 it gives
        // 3, while dividing by 6 does it all in one step.
        add_wide(w, gcd64(f.B1, f.C1));
      } else {
        add_wide(w, gcd64(n.numerator, n.denominator));
      }
      return;
  }
}

}  // namespace

practice_mistake find_mistake(const practice_problem& problem, const practice_answer& answer) {
  const facts f = facts_of(problem);
  // Call this only with an answer already judged wrong, as some rules match right answers too.
  // When no rule fits, mistake_none stands for a plain wrong answer, whose line shows the right
  // one.
  for (const rule_row& row : rules) {
    if (rule_gives(row.rule, f, answer)) return row.mistake;
  }
  return mistake_none;
}

void fill_line(const char* line, line_numbers numbers, const practice_problem& problem,
               const practice_answer& answer, char (&out)[line_capacity]) {
  const facts f = facts_of(problem);
  line_writer w = start_line(line, out);
  // The blank's index picks the number within its kind, counting from 0. The loop must run until
  // write_to_blank returns false, since that call writes the NUL.
  for (int blank = 0; write_to_blank(w); ++blank) add_blank(w, numbers, blank, f, problem, answer);
}

}  // namespace sansu
