// The mistakes a wrong answer is recognised by, and the reasons a right
// value is not yet the answer: one table of each, with the step of the
// working each is marked at, its word in the record and the line a pupil
// reads; and the rules that tell a mistake from a typed answer, tried in
// order from the commonest slip, so that a rarer mistake is never named
// when a commoner one gives the same answer. Pure: nothing here draws.
#pragma once

#include <cstdint>

#include "fractions/working.h"
#include "practice/line_text.h"
#include "practice/problems.h"

namespace sansu {

struct practice_answer;

// The mistakes, in the order of their table.
enum practice_mistake : std::uint8_t {
  mistake_none,                  // plainly wrong
  mistake_across,                // unlike denominators: numerators and denominators each added (or subtracted)
  mistake_not_raised,            // denominators made common, numerators left as they were
  mistake_denominators_added,    // over one denominator, the denominators added too
  mistake_wholes_left_out,       // the fraction part right, a whole part missing
  mistake_carry_lost,            // the improper part's whole not carried
  mistake_no_borrow,             // the smaller numerator taken from the larger
  mistake_whole_not_lowered,     // borrowed, but the whole part not made one less
  mistake_borrow_not_added,      // the whole made one less, the one not put into the numerator
  mistake_borrowed_ten,          // ten borrowed into the numerator, as in whole-number subtraction
  mistake_swapped,               // common denominators: the two fractions in the other order
  mistake_not_common,            // common denominators: each right, over two different denominators
  mistake_unchanged,             // the problem's fractions typed back as they stand
  mistake_one_term_divided,      // only the numerator or only the denominator divided
  mistake_divisor_for_multiple,  // the greatest common divisor given for the multiple
  mistake_multiple_for_divisor,  // the least common multiple given for the divisor
  mistake_not_least_multiple,    // a common multiple, not the least
  mistake_not_greatest_divisor,  // a common divisor, not the greatest
};
constexpr int mistake_count = mistake_not_greatest_divisor + 1;

// Why an answer of the right value is not yet right, in the order of
// their table.
enum near_reason : std::uint8_t {
  near_none,
  near_reduce,               // 約分できます
  near_mixed_number,         // an improper fraction: 帯分数に なおしましょう
  near_improper_part,        // a whole part and an improper fraction: くり上げましょう
  near_whole_number,         // a whole number written with a fraction of 0
  near_smaller_denominator,  // もっと 小さい 分母で 通分できます
};
constexpr int near_reason_count = near_smaller_denominator + 1;

// What fills the blanks ("%s") of a line, in their order.
enum line_numbers : std::uint8_t {
  numbers_none,
  numbers_right_answer,        // the answer
  numbers_typed_answer,        // the answer given
  numbers_verb_denominator,    // たします or ひきます; the common denominator
  numbers_common_denominator,  // the common denominator
  numbers_raised_example,      // a fraction of the problem; the same over the common denominator
  numbers_one_whole,           // one whole as a fraction over the common denominator
  numbers_whole_lowered,       // the minuend's whole part; the same made one less
  numbers_problem_fractions,   // the problem's two fractions
  numbers_term_divided,        // 分子 or 分母: the term that alone was divided
  numbers_answer_and_pair,     // the answer given; the problem's two numbers
  numbers_typed_fraction,      // the fraction part of the answer given
  numbers_typed_denominator,   // the denominator of the answer given
  numbers_divisor,             // the greatest common divisor the working reduces by
};

// One row of the mistakes' table. step_problem marks nothing; for the least
// common multiple and the greatest common divisor, whose working has no
// figures, any other step marks the row that names the result.
struct mistake_info {
  practice_mistake mistake;
  working_step step;  // marked at the first figure of this step or a later one
  const char* word;   // in the record: wrong:WORD
  const char* line;   // what the pupil reads, its blanks filled by `numbers`
  line_numbers numbers;
};
extern const mistake_info mistakes[mistake_count];

// One row of the near reasons' table: the line after a first near answer,
// one more try following, and after a second, which ends the problem and
// marks the step.
struct near_info {
  near_reason reason;
  working_step step;
  const char* word;  // in the record: near:WORD
  const char* line;
  line_numbers numbers;
  const char* last_line;
  line_numbers last_numbers;
};
extern const near_info near_reasons[near_reason_count];

// The mistake a wrong answer of the topic's shape shows, mistake_none when
// no rule gives it. The answer's value is not the problem's.
practice_mistake find_mistake(const practice_problem& problem, const practice_answer& answer);

// A line a pupil reads, its blanks filled for the problem and the answer
// given, NUL-terminated, in code page 932.
void fill_line(const char* line, line_numbers numbers, const practice_problem& problem,
               const practice_answer& answer, char (&out)[line_capacity]);

}  // namespace sansu
