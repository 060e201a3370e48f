// The record of a pupil's answers: one line for each answer given (date,
// topic, level, problem, answer, result, seconds), and the pupil's own
// levels read back from it, counted as the answers counted when given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "practice/answers.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "practice/step_progress.h"
#include "practice/steps.h"
#include "console/host.h"

namespace sansu {

// The typed answer as the record keeps it: printable ASCII, a space for
// white space, "?" for anything else; up to the first line feed.
void record_answer_text(const char* typed, char (&out)[48]);

// Appends the answer's line to the host's record; false when the record
// could not take it.
bool append_record(const practice_problem& problem, const char* typed, const answer_verdict& verdict,
                   const answer_effect& effect, bool came_back, std::uint32_t milliseconds);

// A step's line: its result "step-TAG:WORD[:DETAIL]", the word right,
// other or wrong with "hint-" in front after a hint and "-2" behind at the
// second try, the detail the note, the mistake or the reason
// ("step-borrow:wrong-2:whole-not-lowered"). And the answer's line of a
// problem written step by step: right, right-2, or wrong:steps once a step
// was shown (its misses are in its steps' lines).
constexpr std::string_view step_line_tag = "step-";
constexpr std::string_view steps_detail = "steps";
bool append_step_record(const practice_problem& problem, const char* typed, const step_verdict& verdict,
                        bool second_try, bool hint, bool came_back, std::uint32_t milliseconds);
bool append_steps_end_record(const practice_problem& problem, const char* typed,
                             problem_outcome outcome, bool came_back, std::uint32_t milliseconds);

// A setting's line, anywhere in the record, the last of a name holding:
// "#setting", a tab, the setting's name, a tab and its value
// ("#setting\tworking\tsteps").
constexpr std::string_view setting_line_tag = "#setting\t";
constexpr std::string_view working_setting = "working";  // answer, steps or all
constexpr std::string_view improper_setting = "improper-fraction";  // on or off
bool append_setting_record(std::string_view name, std::string_view value);
// A setting's line read; false for a line of another kind.
bool read_setting_line(std::string_view line, std::string_view& name, std::string_view& value);

// A problem's end counted into levels (own_levels). A new problem above the
// level reached was posed at a chosen level: the topic stood there then; one
// that came back raises nothing.
void count_outcome_into(practice_levels& levels, const practice_problem& problem, bool came_back,
                        problem_outcome outcome);
void count_own_outcome(const practice_problem& problem, bool came_back, problem_outcome outcome);

// own_levels as the record leaves them: every topic at level 1, then each
// line that can be read counted in turn.
void read_own_levels();

// ---- Reading the record back ----

// The text from `from` up to `to` (from <= to <= text.size()): substr
// without its range check, whose exception the program does without.
constexpr std::string_view text_part(std::string_view text, std::size_t from, std::size_t to) {
  return std::string_view(text.data() + from, to - from);
}

// One answer as its record line holds it; the texts point into the line.
struct record_answer {
  host_date_time time;       // when the answer was given, local time
  practice_topic topic;
  std::int8_t level;
  std::string_view problem;  // as the record writes it: "1/2 + 5/12"
  std::string_view answer;   // as typed (printable ASCII)
  std::string_view result;   // as written: "wrong:no-borrow"
  verdict_kind kind;         // right (at the first or the second try), near, wrong
  bool second_try;           // right-2
  bool came_back;            // back-: a missed problem that came back
  near_reason reason;        // near, or wrong after a second near answer
  practice_mistake mistake;  // wrong: the mistake, when one was recognised
  bool unknown_detail;       // a reason or a mistake this program does not know
  std::int32_t tenths;       // the seconds the answer took, in tenths
  bool steps;                // an answer's line of a problem written step by step, a step shown
  // A step's line: its kind, a hint asked for before it, and for a true
  // step not the textbook's (kind right) its note.
  bool step_line;
  step_tag tag;
  bool hint;
  bool other_way;
  step_note note;
};

// Why a line is no answer of the record.
enum record_fault : std::uint8_t {
  record_line_fine,
  record_fault_fields,   // not seven fields: cut off, or no record line
  record_fault_date,
  record_fault_topic,
  record_fault_level,    // not a level of its topic
  record_fault_result,
  record_fault_seconds,  // cut off in its last field, or no seconds
};

// The fields of a line: date and time, topic, level, problem, answer,
// result, seconds. The date may also be written "2026/4/1 9:05:12" or
// "2026/4/1 9:05", as a spreadsheet saves it again.
constexpr int record_field_count = 7;
record_fault read_record_fields(const std::string_view (&fields)[record_field_count],
                                record_answer& answer);
// A line of the record, without its line feed (a carriage return before
// it is dropped), its fields separated by tabs.
record_fault read_record_line(std::string_view line, record_answer& answer);

// The problem of a line in numbers again, as practice posed it; false when
// the text is no problem of the topic. A whole number in a sum or a
// difference, written without its denominator, takes the other operand's.
bool read_record_problem(practice_topic topic, std::string_view text, practice_problem& problem);

// The line naming the pupil whose record it is: "#pupil", a tab and the
// name in UTF-8, anywhere in the record; the name is the host's to check.
constexpr std::string_view pupil_line_tag = "#pupil\t";
bool read_pupil_line(std::string_view line, std::string_view& name);

// The day of a date, counted from 2000-01-01 (day 0): dates of this
// century apart by their difference.
std::int32_t record_day(const host_date_time& time);

// An answer counted into levels as it counted when it was given; a step's
// line counts nothing there.
void count_record_answer(practice_levels& levels, const record_answer& answer);
// A line counted into fading as the problem counted when it ended: the
// steps' lines of one problem gathered in `steps` (its problem's text in
// problem_text, which must outlive them), counted at its answer's line.
void count_record_steps(practice_fading& fading, written_steps& steps, std::string_view& problem_text,
                        const record_answer& answer);

}  // namespace sansu
