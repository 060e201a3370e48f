// What the report's files share: the answers read, the pupils, the files,
// and what the tally makes of them for the document.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "practice/problems.h"
#include "practice/progress.h"
#include "report/report.h"

namespace sansu {

// Where an answer went wrong, for the chart of a topic's mistakes: the
// step of the working marked on the pupil's screen, or for the topics
// without a working (最小公倍数, 最大公約数) what was given instead.
enum report_step : std::uint8_t {
  report_step_none,        // right: nothing missed
  report_step_lcm,         // 通分's least common multiple, written as a step
  report_step_common,      // 通分
  report_step_borrow,      // くり下げ
  report_step_sum,         // the sum or difference itself
  report_step_carry,       // くり上げ, or the improper fraction to a mixed number
  report_step_reduce,      // 約分
  report_step_whole,       // a fraction that is a whole number
  report_step_smaller,     // a common multiple, not the least (near)
  report_step_larger,      // a common divisor, not the greatest (near)
  report_step_swapped,     // the divisor for the multiple, or the multiple for the divisor
  report_step_other,       // wrong, no step to name
};
constexpr int report_step_count = report_step_other + 1;

// How an answer ended, as its result says.
enum report_kind : std::uint8_t { kind_right, kind_right_second, kind_near, kind_wrong };

// One answer: 12 bytes, so that a district's records fit.
struct report_entry {
  std::uint32_t time;   // seconds from 2000-01-01 00:00, local time
  std::uint32_t hash;   // of all its fields: the same answer read twice has the same
  std::uint16_t pupil;  // index into report.pupils; no_pupil until its file names it
  std::uint8_t topic_level;  // topic + 8 * level, + 128 for a step's line
  std::uint8_t result;       // kind + 4 * came back + 8 * step
};
constexpr std::uint16_t no_pupil = 0xFFFF;

inline practice_topic entry_topic(const report_entry& e) {
  return static_cast<practice_topic>(e.topic_level & 7);
}
inline int entry_level(const report_entry& e) { return (e.topic_level >> 3) & 15; }
// A step of a working written step by step: a miss at its step when it was
// wrong, no answer.
inline bool entry_is_step(const report_entry& e) { return (e.topic_level & 128) != 0; }
inline report_kind entry_kind(const report_entry& e) { return static_cast<report_kind>(e.result & 3); }
inline bool entry_came_back(const report_entry& e) { return (e.result & 4) != 0; }
inline report_step entry_step(const report_entry& e) { return static_cast<report_step>(e.result >> 3); }

// An example of a step missed: the problem and the answer as the record
// wrote them, the newest kept.
constexpr int example_problem_bytes = 40;
constexpr int example_answer_bytes = 48;
struct report_example {
  std::uint32_t time;
  std::int32_t misses;  // of the step, counted while it is kept; 0: none kept
  practice_topic topic;
  report_step step;
  bool written_step;  // the answer is a step of the working written step by step
  char problem[example_problem_bytes];
  char answer[example_answer_bytes];
};
// A pupil's examples: one each of the steps missed most.
constexpr int pupil_examples = 6;

constexpr int name_bytes = 4 * report_name_characters + 1;

// What the tally finds for a topic of a pupil.
struct pupil_topic {
  std::int32_t ended;           // problems ended (new ones)
  std::int32_t first_try;       // of them right at the first try
  std::int32_t recent_ended;    // the same, in the last four weeks
  std::int32_t recent_first_try;
  std::int32_t level_at_start;  // the level of the first answer in the span
};

struct report_pupil {
  char name[name_bytes];  // UTF-8
  std::array<report_example, pupil_examples> examples;
  // Filled by the tally.
  std::int32_t first, last;  // entries [first, last) once sorted, merged
  std::int32_t answers;      // lines, duplicates left out
  std::int32_t days_recent;  // days practised in the last four weeks
  std::int32_t rounds;
  practice_levels levels;    // as the record leaves them
  std::array<pupil_topic, practice_topic_count> topics;
  // The step the pupil missed most in the last four weeks (or ever).
  practice_topic work_topic;
  report_step work_step;
  std::int32_t work_count;
};

struct report_file {
  std::string_view name;   // as given; the host keeps the text
  std::int32_t lines;      // lines in it
  std::int32_t answers;    // answers read from it
  std::int32_t faults;     // lines that could not be read
  std::int32_t pupils;     // pupils named in it
  std::uint16_t pupil;     // its pupil, when one pupil's file
  bool failed;             // it could not be opened or read
};


// What the document shows of the lines that could not be read: each note
// said, up to the first few of each file.
constexpr int report_most_notes = 2'000;
constexpr int notes_per_file = 10;
struct report_note {
  std::int32_t file;
  std::int32_t line;  // 0 for the file as a whole
  std::uint8_t fault;  // report_fault
};
enum report_fault : std::uint8_t {
  fault_fields,       // not a line of the record
  fault_date,
  fault_topic,
  fault_level,
  fault_result,
  fault_seconds,
  fault_problem,      // the problem is none of its topic
  fault_name,         // the pupil's name: control characters, not UTF-8, too long
  fault_other_pupil,  // a second name in one pupil's file
  fault_long,         // longer than report_longest_line
  fault_answers_full, // the table of answers is full
  fault_pupils_full,  // the table of pupils is full
  fault_header,       // a CSV file whose first row names none of the columns
  fault_unknown_kind, // a line of a kind this program does not know ("#...")
};

// The file's next line, without its line feed (report_bytes hands them
// over).
void report_line(std::string_view line);

// A file's name to show: its bytes as they are, those that are neither
// printable ASCII nor UTF-8 (and the backslash) as \xNN; returns the
// bytes written, at most room - 4.
int report_file_name_text(std::string_view name, char* out, int room);

// ---- The tally, after the last file ----

// Days from 2000-01-01 of a time, and the week (Monday first) of a day.
inline std::int32_t day_of(std::uint32_t time) { return static_cast<std::int32_t>(time / 86400); }
inline std::int32_t week_of_day(std::int32_t day) { return (day + 5) / 7; }
// The civil date of a day from 2000-01-01.
void civil_date(std::int32_t day, std::int32_t& year, std::int32_t& month, std::int32_t& date);

// Totals of a week, for the class or for a pupil.
struct week_tally {
  std::int32_t rounds;
  std::int32_t ended;
  std::int32_t first_try;
};

struct class_tally {
  std::uint32_t first_time, last_time;
  std::int32_t answers;      // merged
  std::int32_t duplicates;   // lines read twice
  std::int32_t first_week;   // the first week charted
  std::int32_t weeks;        // weeks charted, 1 .. report_most_weeks
  std::int32_t weeks_left_out;  // weeks before the first charted
  std::array<week_tally, report_most_weeks> week;
  // Misses of each topic by step: near and wrong answers.
  std::int32_t misses[practice_topic_count][report_step_count];
  std::int32_t topic_answers[practice_topic_count];
  std::int32_t topic_pupils[practice_topic_count];  // pupils who practised it
};
// The report's tables, which its reading fills and its tally and document
// read.
struct report_state {
  report_entry entries[report_most_answers];
  std::int32_t entry_count;
  report_pupil pupils[report_most_pupils];
  std::int32_t pupil_count;
  report_file files[report_most_files];
  std::int32_t file_count;
  // The newest example of each step of each topic, for the class.
  report_example class_examples[practice_topic_count][report_step_count];
  // Lines left out for a full table, and the notes said.
  std::int64_t answers_left_out;
  std::int32_t pupils_left_out;
  std::int32_t files_left_out;
  report_note notes[report_most_notes];
  std::int32_t note_count;
  // The class's totals, after the last file.
  class_tally tally;
};
extern report_state report;

// Sorts and merges the answers, and fills report_class and each pupil's
// tally.
void report_tally();
// A pupil's weeks, the charted ones (report_class.weeks of them).
void pupil_weeks(const report_pupil& pupil, week_tally (&weeks)[report_most_weeks]);

// A round, as the record shows it: up to ten new problems, a pause of more
// than this many seconds starting the next.
constexpr std::uint32_t round_pause_seconds = 30 * 60;
// "The last four weeks": the days before the records' last answer.
constexpr std::int32_t recent_days = 28;

}  // namespace sansu
