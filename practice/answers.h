// A pupil's answer to a practice problem: the typed line read as numbers,
// and the verdict on it, right, near (the right value in another form) or
// wrong, with the mistake it shows and the step of the working to mark.
// Pure: nothing here draws or reads a key.
#pragma once

#include <cstdint>
#include <string_view>

#include "fractions/working.h"
#include "practice/problems.h"

namespace sansu {

// One typed number: a whole number, a fraction, or a whole number and a
// fraction (a mixed number). Numerator and denominator are 0 and 1 when
// no fraction was typed, the whole part 0 when none was.
struct answer_number {
  std::int32_t whole;
  std::int32_t numerator;
  std::int32_t denominator;
  bool has_whole;
  bool has_fraction;
};

// A typed answer: one number, or two fractions (common denominators).
struct practice_answer {
  answer_number parts[2];
  std::int8_t count;
};

// The most digits a typed number may have: what a figure's slot shows.
constexpr int answer_digits = 6;

// Reads an answer line, the same for typed keys and a pipe:
//   3        a whole number
//   7/6      a fraction
//   4 1/6    a mixed number
//   3/6 4/6  two fractions
// ASCII only: digits, "/" and spaces (tabs and a carriage return count as
// spaces); spaces around "/" are allowed, and before and after the line.
// Full-width digits, "／" and the full-width space are folded to these by
// the console as keys are typed; a pipe's bytes are read as they come, so a
// piped line holds ASCII. False for anything else: a sign, a denominator
// of 0, a number of more than answer_digits digits, two whole numbers, a
// fraction before a whole number, more than two numbers.
bool parse_answer(std::string_view line, practice_answer& answer);

// Whether an answer has the shape the topic asks: a whole number for the
// least common multiple and the greatest common divisor, two fractions
// for common denominators, one number otherwise. An answer of another
// shape is no answer to the problem: it is not checked.
bool answer_fits_topic(practice_topic topic, const practice_answer& answer);

enum verdict_kind : std::uint8_t { verdict_right, verdict_near, verdict_wrong };

// Why an answer of the right value is not yet right.
enum near_reason : std::uint8_t {
  near_none,
  near_reduce,               // 約分できます
  near_mixed_number,         // 帯分数に なおしましょう
  near_smaller_denominator,  // もっと 小さい 分母で 通分できます
  near_smaller_multiple,     // もっと 小さい 公倍数が あります
  near_larger_divisor,       // もっと 大きい 公約数が あります
};

// The mistakes a wrong answer is recognised by.
enum practice_mistake : std::uint8_t {
  mistake_none,                  // plainly wrong
  mistake_across,                // numerators and denominators each added (or subtracted)
  mistake_not_raised,            // denominators made common, numerators left as they were
  mistake_wholes_left_out,       // the fraction part right, a whole part missing
  mistake_carry_lost,            // the improper part's whole not carried
  mistake_no_borrow,             // the smaller numerator taken from the larger
  mistake_whole_not_lowered,     // borrowed, but the whole part not made one less
  mistake_divisor_for_multiple,  // the greatest common divisor given for the multiple
  mistake_multiple_for_divisor,  // the least common multiple given for the divisor
  mistake_one_term_divided,      // only the numerator or only the denominator divided
};

struct answer_verdict {
  verdict_kind kind;
  near_reason reason;        // near only
  practice_mistake mistake;  // wrong only
  bool marked;               // a step of the working is to be marked
  working_step step;         // that step, when marked
};

// The verdict on an answer of the topic's shape (answer_fits_topic).
answer_verdict check_answer(const practice_problem& problem, const practice_answer& answer);

// The line a pupil reads for a verdict: 「せいかい！」, the near reason, the
// mistake, or 「ちがいます。」.
const char* verdict_text(const practice_problem& problem, const answer_verdict& verdict);

// The right answer to a problem, in the form it asks.
void right_answer(const practice_problem& problem, practice_answer& answer);

// Writes an answer as the line grammar spells it ("4 1/6", "3/6 4/6"),
// NUL-terminated; answer_text_capacity holds the longest.
constexpr int answer_text_capacity = 2 * (3 * answer_digits + 3) + 1;
void answer_text(const practice_answer& answer, char (&text)[answer_text_capacity]);

}  // namespace sansu
