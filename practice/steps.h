// The working written step by step: the textbook's steps of a practice
// problem, and the checker of a step the pupil writes. A step is checked
// for what it is from where the pupil stands (the last figure accepted):
// the textbook's step; a true step that is not the textbook's, accepted
// with a note, the working then going on from what the pupil wrote; or a
// false one, named by the mistakes' table at that step. Pure: nothing here
// draws or reads a key.
#pragma once

#include <array>
#include <cstdint>

#include "figures/figures.h"
#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/line_text.h"
#include "practice/mistakes.h"
#include "practice/problems.h"

namespace sansu {

// The kinds of step, each with its word in the record.
enum step_tag : std::uint8_t {
  tag_lcm,       // 通分: the least common multiple of the denominators
  tag_common,    // 通分: the fractions over one denominator
  tag_borrow,    // くり下げ
  tag_add,       // たす: the sum
  tag_subtract,  // ひく: the difference
  tag_carry,     // くり上げ: the improper part carried into the whole part
  tag_reduce,    // 約分
  tag_mixed,     // 帯分数: an improper fraction as a mixed number
};
constexpr int step_tag_count = tag_mixed + 1;

// Why a true step that is not the textbook's is accepted, and how the note
// after it reads.
enum step_note : std::uint8_t {
  note_none,
  note_larger_denominator,  // over a common multiple that is not the least
  note_larger_multiple,     // a common multiple for the least
  note_smaller_divisor,     // reduced by a common divisor that is not the greatest
  note_merged,              // two or more steps written as one
  note_improper,            // the whole parts taken into improper fractions
  note_mixed_first,         // the mixed number made before reducing
  note_other,               // another true step
};
constexpr int step_note_count = note_other + 1;

// What fills a step line's blanks ("%s"), in their order, from the figure
// the pupil stands at.
enum step_numbers : std::uint8_t {
  step_numbers_none,
  step_numbers_denominators,    // the two denominators
  step_numbers_common,          // the two denominators; the common one; what to multiply by
  step_numbers_chosen_common,   // the common denominator chosen; what to multiply by
  step_numbers_lcm,             // the least common multiple of the denominators
  step_numbers_chosen,          // the common denominator chosen
  step_numbers_borrow,          // the two numerators
  step_numbers_one_whole,       // one whole over the denominator
  step_numbers_denominator,     // the denominator
  step_numbers_terms,           // the two numerators; the denominator
  step_numbers_fraction,        // the fraction part
  step_numbers_fraction_whole,  // the fraction part; it as a mixed number; its whole
  step_numbers_reduce,          // the fraction's denominator and numerator; their divisor
  step_numbers_mixed,           // the numerator and the denominator; quotient and remainder
  step_numbers_divisor,         // the greatest common divisor of the fraction
};

// One row of the table of steps: its word in the record, its name as a
// teacher says it, the hint asked for before it is written (the first
// move, not the result) and the words after a miss (what the step does,
// in the problem's numbers).
struct step_info {
  step_tag tag;
  const char* word;
  const char* name;
  const char* hint;
  step_numbers hint_numbers;
  const char* should;
  step_numbers should_numbers;
};
extern const step_info step_table[step_tag_count];

struct note_info {
  step_note note;
  const char* word;  // in the record: other:WORD
  const char* line;
  step_numbers numbers;
};
extern const note_info note_table[step_note_count];

// The step a figure of a working stands for, in the topic.
step_tag tag_of(practice_topic topic, working_step step);
// The record's word of a step back to its tag; false for a word of none.
bool tag_from_word(const char* word, int length, step_tag& tag);

// Where the pupil stands in the working: the last figure reached (the
// problem, or the last step accepted) and, for 通分, the common
// denominator the least-common-multiple step gave (0 before it).
struct step_path {
  figure_numbers figure;
  std::int32_t common;
};

// The textbook's steps of a problem: each step's tag and the figure it
// gives (for the least common multiple, that number as a whole), the
// problem's own figure first.
constexpr int step_capacity = working_capacity;
struct step_working {
  figure_numbers problem;
  std::array<step_tag, step_capacity> tags;
  std::array<figure_numbers, step_capacity> figures;
  int count;  // steps after the problem
};

// True for the topics whose working can be written step by step: those
// worked by an exercise of fractions (their row's exercise).
bool topic_has_steps(practice_topic topic);

// The textbook's working of the problem in steps, to the answer in the form
// a level asks at its hardest (lowest terms, a mixed number); false when it
// would not fit the screen. Its count is 0 for the topics without steps.
bool work_out_steps(const practice_problem& problem, step_working& steps);

// Where the pupil stands after the first `shown` steps of the textbook's
// working (worked for the pupil).
void path_after(const step_working& steps, int shown, step_path& path);

// The textbook's steps from where the path stands, the next one first, its
// figure as problem; count 0 when the path has reached the answer. False
// when they would not fit the screen.
bool work_out_rest(const practice_problem& problem, const step_path& path, step_working& rest);

// Whether a typed line has a shape the next step can take: for the least
// common multiple a whole number (check_step takes the two fractions at
// once too, but the pupil is asked for the number); for a
// pair's step two fractions, each with a whole part or not, or (but in
// 通分) one number, steps at once; for the others one number.
bool step_shape_fits(practice_topic topic, step_tag next, const practice_answer& typed);

enum step_kind : std::uint8_t {
  step_right,  // the textbook's step
  step_other,  // true, not the textbook's: accepted with a note
  step_wrong,  // false, or no step forward: try again
  step_unfit,  // true, but it or the working from it would not fit the screen
};

struct step_verdict {
  step_kind kind;
  step_tag tag;              // the step it was checked as: the textbook's next
  step_note note;            // other
  practice_mistake mistake;  // wrong: the mistake it shows (mistake_none: none known)
  near_reason reason;        // wrong: the right value, in a form that is no step forward
  step_path path;            // right, other: where the pupil then stands
  bool finished;             // right, other: the answer reached
};

// The verdict on a typed step of a shape the next step takes
// (step_shape_fits), from where the path stands (not at the answer).
step_verdict check_step(const practice_problem& problem, const step_path& path,
                        const practice_answer& typed);

// The path after the textbook's next step (rest: work_out_rest's): the step
// shown.
step_path textbook_step(const step_working& rest, const step_path& path);

// The lines a pupil reads, in the numbers of the figure the pupil stands at
// (path) and the typed step, NUL-terminated, in code page 932: the verdict
// (せいかい, the note, or the mistake's line); what the step does (after a
// miss); the hint (before it is written).
void step_verdict_line(const practice_problem& problem, const step_path& path,
                       const practice_answer& typed, const step_verdict& verdict,
                       char (&line)[line_capacity]);
void step_should_line(const step_path& path, step_tag tag, char (&line)[line_capacity]);
void step_hint_line(const practice_problem& problem, const step_path& path, step_tag tag,
                    char (&line)[line_capacity]);

// The verdict's detail in the record: the note's, the mistake's or the
// reason's word; empty when there is none.
const char* step_verdict_word(const step_verdict& verdict);

// The typed step as the figure it stands for (a pair, one number, or the
// least common multiple as a whole number).
figure_numbers typed_figure(const practice_answer& typed);

}  // namespace sansu
