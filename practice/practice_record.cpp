#include "practice/practice_record.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/host.h"
#include "fractions/mixed.h"
#include "practice/answers.h"

namespace sansu {

practice_levels own_levels;

namespace {

constexpr int record_line_size = 256;

// The record line being written: each piece appended at its end, what
// does not fit left out.
char record_line[record_line_size];
int record_length = 0;

void add_char(char c) {
  if (record_length < record_line_size - 1) record_line[record_length++] = c;
}

void add_text(const char* text) {
  while (*text != '\0') add_char(*text++);
}

// A number's decimal digits, at least `digits` of them.
void add_number(std::int32_t value, int digits = 1) {
  if (value < 0) add_char('-');
  const auto magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char text[10];
  const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  for (auto n = end - text; n < digits; ++n) add_char('0');
  for (const char* p = text; p < end; ++p) add_char(*p);
}

// An operand as the line grammar writes it: "3", "1/2", "1 1/2".
void add_operand(std::int32_t whole, std::int32_t denominator, std::int32_t numerator) {
  const practice_answer operand = {
      {{whole, numerator, denominator, numerator == 0 || whole != 0, numerator != 0}, {}}, 1};
  char text[answer_text_capacity];
  answer_text(operand, text);
  add_text(text);
}

// The problem: "12 18", "12/18", "1/2 3/4", "1 1/2 + 2/3".
void add_problem(const practice_problem& p) {
  const std::int32_t* n = p.numbers;
  switch (p.topic) {
    case topic_lcm:
    case topic_gcd:
      add_number(n[0]);
      add_char(' ');
      add_number(n[1]);
      return;
    case topic_reduce: add_operand(0, n[0], n[1]); return;
    case topic_common:
      add_operand(0, n[0], n[1]);
      add_char(' ');
      add_operand(0, n[2], n[3]);
      return;
    case topic_add:
    case topic_subtract:
      add_operand(n[a1], n[b1], n[c1]);
      add_text(p.topic == topic_add ? " + " : " - ");
      add_operand(n[a2], n[b2], n[c2]);
      return;
  }
}

// The result: right, right-2 (at the second try), near or wrong, "back-"
// in front for a missed problem that came back, and ":" with the reason or
// the mistake when there is one.
void add_result(const answer_verdict& verdict, const answer_effect& effect, bool came_back) {
  const char* word = "wrong";
  const char* detail = verdict_word(verdict);
  if (verdict.kind == verdict_right) {
    word = effect.outcome == outcome_second_try ? "right-2" : "right";
  } else if (verdict.kind == verdict_near) {
    word = effect.try_again ? "near" : "wrong";
  }
  if (came_back) add_text("back-");
  add_text(word);
  if (*detail != '\0') add_char(':');
  add_text(detail);
}

}  // namespace

// The typed answer as the record keeps it: printable ASCII, a space for
// white space, "?" for anything else.
void record_answer_text(const char* typed, char (&out)[48]) {
  int kept = 0;
  for (const char* p = typed; *p != '\0' && *p != '\n' && kept < static_cast<int>(sizeof out) - 1; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\r') continue;
    out[kept++] = c == '\t' ? ' ' : (c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  }
  out[kept] = '\0';
}

// One line of the record: "2026-04-01 09:05:12", topic, level, problem,
// answer, result and seconds, separated by tabs.
bool append_record(const practice_problem& problem, const char* typed, const answer_verdict& verdict,
                   const answer_effect& effect, bool came_back, std::uint32_t milliseconds) {
  host_date_time now;
  host_local_time(now);
  record_length = 0;
  add_number(now.year, 4);
  add_char('-');
  add_number(now.month, 2);
  add_char('-');
  add_number(now.day, 2);
  add_char(' ');
  add_number(now.hour, 2);
  add_char(':');
  add_number(now.minute, 2);
  add_char(':');
  add_number(now.second, 2);
  add_char('\t');
  add_text(topic_romaji(problem.topic));
  add_char('\t');
  add_number(problem.level);
  add_char('\t');
  add_problem(problem);
  add_char('\t');
  char answer[48];
  record_answer_text(typed, answer);
  add_text(answer);
  add_char('\t');
  add_result(verdict, effect, came_back);
  add_char('\t');
  const auto tenths = static_cast<std::int32_t>((milliseconds + 50u) / 100u);
  add_number(tenths / 10);
  add_char('.');
  add_number(tenths % 10);
  return host_record_append(record_line, static_cast<std::size_t>(record_length));
}

// A problem's end counted into the pupil's own levels. A new problem above
// the level reached was posed at a chosen level: the topic stood there then.
// One that came back was posed before, at the level of that time, which a
// drop since may have left behind.
void count_own_outcome(const practice_problem& problem, bool came_back, problem_outcome outcome) {
  if (!came_back && problem.level > own_levels.topics[problem.topic].level)
    set_topic_level(own_levels, problem.topic, problem.level);
  count_outcome(own_levels, problem, came_back, outcome);
}

namespace {

// Splits a record line at its tabs into exactly `count` fields.
bool split_fields(char* line, char** fields, int count) {
  int found = 0;
  fields[found++] = line;
  for (char* p = line; *p != '\0'; ++p) {
    if (*p != '\t') continue;
    if (found == count) return false;
    *p = '\0';
    fields[found++] = p + 1;
  }
  return found == count;
}

bool all_digits(const char* text, int least, int most) {
  int n = 0;
  for (; text[n] != '\0'; ++n) {
    if (text[n] < '0' || text[n] > '9' || n == most) return false;
  }
  return n >= least;
}

// "12.4": the seconds of a whole line. A line cut off inside its last
// field lacks the tenth after the point.
bool seconds_whole(const char* text) {
  const char* point = std::strchr(text, '.');
  if (point == nullptr || point == text || point[1] < '0' || point[1] > '9' || point[2] != '\0')
    return false;
  for (const char* p = text; p < point; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

// One record line counted into the pupil's own levels, as the answer
// counted when it was given; false for a line that cannot be read.
bool count_record_line(char* line) {
  char* field[7];
  if (!split_fields(line, field, 7)) return false;
  practice_topic topic;
  if (std::strlen(field[0]) != 19 || !topic_from_romaji(field[1], topic)) return false;
  if (!all_digits(field[2], 1, 2) || !seconds_whole(field[6])) return false;
  int level = 0;
  for (const char* d = field[2]; *d != '\0'; ++d) level = level * 10 + (*d - '0');
  if (level < 1 || level > topic_levels(topic)) return false;
  std::string_view result = field[5];
  const bool came_back = result.substr(0, 5) == "back-";
  if (came_back) result.remove_prefix(5);
  result = result.substr(0, result.find(':'));
  problem_outcome outcome;
  if (result == "right") {
    outcome = outcome_first_try;
  } else if (result == "right-2") {
    outcome = outcome_second_try;
  } else if (result == "wrong") {
    outcome = outcome_wrong;
  } else {
    return result == "near";  // one more try followed: nothing ends here
  }
  practice_problem problem{};
  problem.topic = topic;
  problem.level = static_cast<std::int8_t>(level);
  count_own_outcome(problem, came_back, outcome);
  return true;
}

}  // namespace

// The pupil's own levels as the record leaves them.
void read_own_levels() {
  levels_start(own_levels, 1);
  char line[record_line_size];
  host_record_rewind();
  while (host_record_next_line(line, sizeof line)) count_record_line(line);
}

}  // namespace sansu
