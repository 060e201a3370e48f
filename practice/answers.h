// A pupil's answer to a practice problem: the typed line read as numbers,
// and the verdict on it, right, near (the right value in another form) or
// wrong, with the mistake it shows and the step of the working to mark.
// Pure: nothing here draws or reads a key.
#pragma once

#include <cstdint>
#include <string_view>

#include "fractions/working.h"
#include "practice/mistakes.h"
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

// Reads a step of the working, as an answer and also two numbers each with
// a fraction, with a whole part or not: "1 5/4 3/4", "2 5/4 1 2/4".
bool parse_step(std::string_view line, practice_answer& step);

// Whether an answer has the form the topic asks (topics.h): a whole
// number, one number of any kind, or two fractions. An answer of another
// shape is no answer to the problem: it is not checked.
bool answer_fits_topic(practice_topic topic, const practice_answer& answer);

enum verdict_kind : std::uint8_t { verdict_right, verdict_near, verdict_wrong };

struct answer_verdict {
  verdict_kind kind;
  near_reason reason;        // near only
  practice_mistake mistake;  // wrong only
  bool marked;               // a step of the working is to be marked
  working_step step;         // that step, when marked
};

// What the teacher allows besides the textbook's form: at the levels of
// addition and subtraction whose denominators are the same, an improper
// fraction (7/5) as a finished answer.
struct answer_rules {
  bool improper_allowed;
};

// The verdict on an answer of the topic's shape (answer_fits_topic).
answer_verdict check_answer(const practice_problem& problem, const practice_answer& answer,
                            answer_rules allowed = {});

// A near answer given twice ends the problem: the verdict then marks the
// step that would have made it right.
answer_verdict last_try_verdict(const answer_verdict& near);

// The line a pupil reads for a verdict on the answer given, in the
// problem's numbers: 「せいかい！」, the near reason (its last words when
// the near answer ended the problem), or the mistake.
void verdict_line(const practice_problem& problem, const practice_answer& answer,
                  const answer_verdict& verdict, bool last_try, char (&line)[line_capacity]);

// The verdict's word in the record: a near reason's or a mistake's, empty
// for right and for a plain wrong answer.
const char* verdict_word(const answer_verdict& verdict);

// The right answer to a problem, in the form it asks.
void right_answer(const practice_problem& problem, practice_answer& answer);

// Writes an answer as the line grammar spells it ("4 1/6", "3/6 4/6"),
// NUL-terminated; answer_text_capacity holds the longest.
constexpr int answer_text_capacity = 2 * (3 * answer_digits + 3) + 1;
void answer_text(const practice_answer& answer, char (&text)[answer_text_capacity]);

}  // namespace sansu
