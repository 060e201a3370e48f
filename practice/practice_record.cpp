#include "practice/practice_record.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/host.h"
#include "fractions/mixed.h"
#include "practice/answers.h"
#include "practice/practice.h"

namespace sansu {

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
  const exercise_id exercise = topic_table[p.topic].exercise;
  switch (exercise) {
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd:
      add_number(n[0]);
      add_char(' ');
      add_number(n[1]);
      return;
    case exercise_id_reduce: add_operand(0, n[0], n[1]); return;
    case exercise_id_common_denominator:
      add_operand(0, n[0], n[1]);
      add_char(' ');
      add_operand(0, n[2], n[3]);
      return;
    case exercise_id_add:
    case exercise_id_subtract:
      add_operand(n[a1], n[b1], n[c1]);
      add_text(exercise == exercise_id_add ? " + " : " - ");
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

namespace {

// The line's first field, the local date and time: "2026-04-01 09:05:12",
// and its tab.
void add_date_time() {
  host_date_time now;
  host_local_time(now);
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
}

// A line up to its result: the date and time, topic, level, problem and
// what was typed, each followed by its tab.
void start_line(const practice_problem& problem, const char* typed) {
  record_length = 0;
  add_date_time();
  add_text(topic_table[problem.topic].record_word.data());
  add_char('\t');
  add_number(problem.level);
  add_char('\t');
  add_problem(problem);
  add_char('\t');
  char answer[48];
  record_answer_text(typed, answer);
  add_text(answer);
  add_char('\t');
}

// The seconds after the result, and the line to the record.
bool end_line(std::uint32_t milliseconds) {
  add_char('\t');
  const auto tenths = static_cast<std::int32_t>((milliseconds + 50u) / 100u);
  add_number(tenths / 10);
  add_char('.');
  add_number(tenths % 10);
  return host_record_append(record_line, static_cast<std::size_t>(record_length));
}

}  // namespace

// One line of the record: "2026-04-01 09:05:12", topic, level, problem,
// answer, result and seconds, separated by tabs.
bool append_record(const practice_problem& problem, const char* typed, const answer_verdict& verdict,
                   const answer_effect& effect, bool came_back, std::uint32_t milliseconds) {
  start_line(problem, typed);
  add_result(verdict, effect, came_back);
  return end_line(milliseconds);
}

// A step's result: step-TAG, then the verdict's word (right, other or
// wrong) with hint- in front after a hint and -2 behind at the second try,
// and ":" with the note, the mistake or the reason.
bool append_step_record(const practice_problem& problem, const char* typed, const step_verdict& verdict,
                        bool second_try, bool hint, bool came_back, std::uint32_t milliseconds) {
  start_line(problem, typed);
  if (came_back) add_text("back-");
  add_text(step_line_tag.data());
  add_text(step_table[verdict.tag].word);
  add_char(':');
  if (hint) add_text("hint-");
  add_text(verdict.kind == step_right ? "right" : verdict.kind == step_other ? "other" : "wrong");
  if (second_try) add_text("-2");
  const char* detail = step_verdict_word(verdict);
  if (*detail != '\0') add_char(':');
  add_text(detail);
  return end_line(milliseconds);
}

bool append_steps_end_record(const practice_problem& problem, const char* typed,
                             problem_outcome outcome, bool came_back, std::uint32_t milliseconds) {
  start_line(problem, typed);
  if (came_back) add_text("back-");
  add_text(outcome == outcome_first_try ? "right" : outcome == outcome_second_try ? "right-2" : "wrong:");
  if (outcome == outcome_wrong) add_text(steps_detail.data());
  return end_line(milliseconds);
}

bool append_setting_record(std::string_view name, std::string_view value) {
  record_length = 0;
  add_text(setting_line_tag.data());
  for (const char c : name) add_char(c);
  add_char('\t');
  for (const char c : value) add_char(c);
  return host_record_append(record_line, static_cast<std::size_t>(record_length));
}

// A problem's end counted into levels (the pupil's own, or the ones a
// report counts again). A new problem above the level reached was posed at a
// chosen level: the topic stood there then. One that came back was posed
// before, at the level of that time, which a drop since may have left behind.
void count_outcome_into(practice_levels& levels, const practice_problem& problem, bool came_back,
                        problem_outcome outcome) {
  if (!came_back && problem.level > levels.topics[problem.topic].level)
    set_topic_level(levels, problem.topic, problem.level);
  count_outcome(levels, problem, came_back, outcome);
}

void count_own_outcome(const practice_problem& problem, bool came_back, problem_outcome outcome) {
  count_outcome_into(practice.own_levels, problem, came_back, outcome);
}

namespace {

// The fields of a line split at its tabs: false unless there are exactly
// `count`.
bool split_tabs(std::string_view line, std::string_view* fields, int count) {
  int found = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\t') continue;
    if (found == count - 1) return false;
    fields[found++] = text_part(line, start, i);
    start = i + 1;
  }
  fields[found++] = text_part(line, start, line.size());
  return found == count;
}

// A number of `least` to `most` ASCII digits; false for anything else.
bool read_digits(std::string_view text, int least, int most, std::int32_t& value) {
  if (static_cast<int>(text.size()) < least || static_cast<int>(text.size()) > most) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The next part of a date up to `separator` (or the end when it is 0).
bool take_part(std::string_view& text, char separator, int least, int most, std::int32_t& value) {
  std::size_t end = separator == '\0' ? text.size() : text.find(separator);
  if (end == std::string_view::npos) return false;
  if (!read_digits(text_part(text, 0, end), least, most, value)) return false;
  text.remove_prefix(end == text.size() ? end : end + 1);
  return true;
}

bool leap_year(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A date of this century and a time of the day.
bool date_time_valid(const host_date_time& t) {
  constexpr std::int32_t month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return t.year >= 2000 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= month_days[t.month - 1] && (t.month != 2 || t.day != 29 || leap_year(t.year)) &&
         t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

// "2026-04-01 09:05:12" as the record writes it; also "2026/4/1 9:05:12"
// and "2026/4/1 9:05", as a spreadsheet saves the page's file again.
bool read_date_time(std::string_view text, host_date_time& t) {
  const bool dashes = text.size() == 19 && text[4] == '-';
  if (dashes && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':') {
    // The record's own form, read by the places of its digits.
    if (!read_digits(text_part(text, 0, 4), 4, 4, t.year) ||
        !read_digits(text_part(text, 5, 7), 2, 2, t.month) ||
        !read_digits(text_part(text, 8, 10), 2, 2, t.day) ||
        !read_digits(text_part(text, 11, 13), 2, 2, t.hour) ||
        !read_digits(text_part(text, 14, 16), 2, 2, t.minute) ||
        !read_digits(text_part(text, 17, 19), 2, 2, t.second)) {
      return false;
    }
    return date_time_valid(t);
  }
  const char between = dashes ? '-' : '/';
  const int least = dashes ? 2 : 1;
  t.second = 0;
  if (!take_part(text, between, 4, 4, t.year) || !take_part(text, between, least, 2, t.month) ||
      !take_part(text, ' ', least, 2, t.day) || !take_part(text, ':', least, 2, t.hour)) {
    return false;
  }
  const bool seconds = text.find(':') != std::string_view::npos;
  if (!take_part(text, seconds ? ':' : '\0', 2, 2, t.minute)) return false;
  if ((seconds || dashes) && !take_part(text, '\0', 2, 2, t.second)) return false;
  return text.empty() && date_time_valid(t);
}

// "12.4": the seconds of a whole line, in tenths. A line cut off inside
// its last field lacks the tenth after the point.
bool read_seconds(std::string_view text, std::int32_t& tenths) {
  const std::size_t point = text.find('.');
  std::int32_t whole = 0;
  std::int32_t tenth = 0;
  if (point == std::string_view::npos || !read_digits(text_part(text, 0, point), 1, 8, whole) ||
      !read_digits(text_part(text, point + 1, text.size()), 1, 1, tenth)) {
    return false;
  }
  tenths = whole * 10 + tenth;
  return true;
}

// The reason or the mistake a result's word names, from their tables; the
// words an earlier version wrote for a multiple not least and a divisor not
// greatest, then reasons to try again, too. False for a word of none.
bool read_detail(std::string_view word, record_answer& a) {
  for (int r = near_none + 1; r < near_reason_count; ++r) {
    if (word == near_reasons[r].word) {
      a.reason = static_cast<near_reason>(r);
      return true;
    }
  }
  for (int m = mistake_none + 1; m < mistake_count; ++m) {
    if (word == mistakes[m].word) {
      a.mistake = static_cast<practice_mistake>(m);
      return true;
    }
  }
  if (word == "smaller-multiple") a.mistake = mistake_not_least_multiple;
  if (word == "larger-divisor") a.mistake = mistake_not_greatest_divisor;
  return a.mistake != mistake_none;
}

// A step's result after its tag: right, other or wrong, hint- in front,
// -2 behind, and ":" with the note, the mistake or the reason.
bool read_step_result(std::string_view result, record_answer& a) {
  a.step_line = true;
  const std::size_t colon = result.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view tag = text_part(result, 0, colon);
  if (!tag_from_word(tag.data(), static_cast<int>(tag.size()), a.tag)) return false;
  result.remove_prefix(colon + 1);
  a.hint = result.starts_with("hint-");
  if (a.hint) result.remove_prefix(5);
  const std::size_t detail_at = result.find(':');
  std::string_view word = text_part(result, 0, detail_at == std::string_view::npos ? result.size() : detail_at);
  a.second_try = word.ends_with("-2");
  if (a.second_try) word.remove_suffix(2);
  if (detail_at != std::string_view::npos) {
    const std::string_view detail = text_part(result, detail_at + 1, result.size());
    bool known = read_detail(detail, a);
    for (int n = note_none + 1; n < step_note_count && !known; ++n) {
      if (detail == note_table[n].word) {
        a.note = static_cast<step_note>(n);
        known = true;
      }
    }
    a.unknown_detail = !known;
  }
  a.other_way = word == "other";
  if (word == "right" || a.other_way) {
    a.kind = verdict_right;
    return true;
  }
  a.kind = verdict_wrong;
  return word == "wrong";
}

// right, right-2, near:REASON, wrong or wrong:MISTAKE, with back- in front
// for a missed problem that came back; wrong:steps for a problem written
// step by step with a step shown; step-TAG:... for a step. A reason or a
// mistake of another version is no fault: the answer still counted as what
// its word says.
bool read_result(std::string_view result, record_answer& a) {
  a.came_back = result.starts_with("back-");
  if (a.came_back) result.remove_prefix(5);
  a.second_try = false;
  a.reason = near_none;
  a.mistake = mistake_none;
  a.unknown_detail = false;
  a.step_line = false;
  a.hint = false;
  a.other_way = false;
  a.note = note_none;
  a.steps = false;
  if (result.starts_with(step_line_tag)) return read_step_result(text_part(result, step_line_tag.size(), result.size()), a);
  const std::size_t colon = result.find(':');
  const std::string_view word = text_part(result, 0, colon == std::string_view::npos ? result.size() : colon);
  const std::string_view detail = colon == std::string_view::npos ? "" : text_part(result, colon + 1, result.size());
  a.steps = detail == steps_detail;
  a.unknown_detail = colon != std::string_view::npos && !a.steps && !read_detail(detail, a);
  if (word == "right" || word == "right-2") {
    a.kind = verdict_right;
    a.second_try = word == "right-2";
    return colon == std::string_view::npos;
  }
  if (word == "near") {
    a.kind = verdict_near;
    return true;
  }
  if (word == "wrong") {
    a.kind = verdict_wrong;
    return true;
  }
  return false;
}

// An operand as the line grammar writes it ("3", "1/2", "1 1/2"): whole,
// denominator and numerator. A whole number keeps the denominator given.
bool read_operand(std::string_view text, std::int32_t& whole, std::int32_t& denominator,
                  std::int32_t& numerator) {
  practice_answer operand;
  if (!parse_answer(text, operand) || operand.count != 1) return false;
  const answer_number& n = operand.parts[0];
  whole = n.whole;
  if (n.has_fraction) {
    numerator = n.numerator;
    denominator = n.denominator;
  } else {
    numerator = 0;
  }
  return true;
}

}  // namespace

record_fault read_record_fields(const std::string_view (&f)[record_field_count], record_answer& a) {
  if (!read_date_time(f[0], a.time)) return record_fault_date;
  if (!topic_from_record_word(f[1], a.topic)) return record_fault_topic;
  std::int32_t level = 0;
  if (!read_digits(f[2], 1, 2, level) || level < 1 || level > topic_levels(a.topic)) {
    return record_fault_level;
  }
  // A line of the five-level ladder of addition and subtraction names the
  // level of its problems on this one.
  practice_problem posed;
  if (read_record_problem(a.topic, f[3], posed)) level = ladder_level(posed, level);
  a.level = static_cast<std::int8_t>(level);
  a.problem = f[3];
  a.answer = f[4];
  a.result = f[5];
  if (!read_result(f[5], a)) return record_fault_result;
  if (!read_seconds(f[6], a.tenths)) return record_fault_seconds;
  return record_line_fine;
}

record_fault read_record_line(std::string_view line, record_answer& answer) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view fields[record_field_count];
  if (!split_tabs(line, fields, record_field_count)) return record_fault_fields;
  return read_record_fields(fields, answer);
}

bool read_record_problem(practice_topic topic, std::string_view text, practice_problem& p) {
  p = practice_problem{};
  p.topic = topic;
  std::int32_t* n = p.numbers;
  std::int32_t whole = 0;
  const exercise_id exercise = topic_table[topic].exercise;
  switch (exercise) {
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd: {
      const std::size_t space = text.find(' ');
      return space != std::string_view::npos && read_digits(text_part(text, 0, space), 1, 6, n[0]) &&
             read_digits(text_part(text, space + 1, text.size()), 1, 6, n[1]) && n[0] >= 1 && n[1] >= 1;
    }
    case exercise_id_reduce:
      return text.find('/') != std::string_view::npos && read_operand(text, whole, n[0], n[1]) &&
             whole == 0 && text.find(' ') == std::string_view::npos;
    case exercise_id_common_denominator: {
      practice_answer pair;
      if (!parse_answer(text, pair) || pair.count != 2) return false;
      n[0] = pair.parts[0].denominator;
      n[1] = pair.parts[0].numerator;
      n[2] = pair.parts[1].denominator;
      n[3] = pair.parts[1].numerator;
      return true;
    }
    case exercise_id_add:
    case exercise_id_subtract: {
      const std::string_view sign = exercise == exercise_id_add ? " + " : " - ";
      const std::size_t at = text.find(sign);
      if (at == std::string_view::npos) return false;
      n[b1] = n[b2] = 0;
      if (!read_operand(text_part(text, 0, at), n[a1], n[b1], n[c1]) ||
          !read_operand(text_part(text, at + 3, text.size()), n[a2], n[b2], n[c2])) {
        return false;
      }
      // A whole number's denominator is not written: it takes the other's.
      if (n[b1] == 0) n[b1] = n[b2] == 0 ? 1 : n[b2];
      if (n[b2] == 0) n[b2] = n[b1];
      return true;
    }
  }
  return false;
}

bool read_pupil_line(std::string_view line, std::string_view& name) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.starts_with(pupil_line_tag)) return false;
  name = text_part(line, pupil_line_tag.size(), line.size());
  return true;
}

std::int32_t record_day(const host_date_time& t) {
  const std::int32_t y = t.year - (t.month <= 2 ? 1 : 0);
  const std::int32_t era = y / 400;
  const std::int32_t yoe = y - era * 400;
  const std::int32_t doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const std::int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 730425;  // 2000-01-01 is day 0
}

void count_record_answer(practice_levels& levels, const record_answer& a) {
  if (a.step_line) return;  // a step: the problem ends with its answer's line
  problem_outcome outcome = outcome_wrong;
  switch (a.kind) {
    case verdict_right: outcome = a.second_try ? outcome_second_try : outcome_first_try; break;
    case verdict_wrong: break;
    case verdict_near: return;  // one more try followed: nothing ends here
  }
  practice_problem problem{};
  problem.topic = a.topic;
  problem.level = a.level;
  count_outcome_into(levels, problem, a.came_back, outcome);
}

bool read_setting_line(std::string_view line, std::string_view& name, std::string_view& value) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.starts_with(setting_line_tag)) return false;
  line.remove_prefix(setting_line_tag.size());
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos || tab == 0) return false;
  name = text_part(line, 0, tab);
  value = text_part(line, tab + 1, line.size());
  return value.find('\t') == std::string_view::npos;
}

void count_record_steps(practice_fading& fading, written_steps& steps, std::string_view& problem_text,
                        const record_answer& a) {
  const bool same = steps.any && steps.topic == a.topic && a.problem == problem_text;
  if (a.step_line) {
    if (!same) {
      practice_problem problem;
      if (!read_record_problem(a.topic, a.problem, problem) || !written_start(steps, problem)) {
        steps = {};
        return;
      }
      problem_text = a.problem;
    }
    written_try(steps, a.tag, a.kind == verdict_right, a.second_try, a.hint);
    return;
  }
  if (same && !a.came_back && a.kind != verdict_near) written_end(fading, steps);
  steps = {};
}

// The pupil's own levels, fading and way of writing the working as the
// record leaves them.
void read_own_levels() {
  levels_start(practice.own_levels, 1);
  fading_start(practice.own_fading);
  practice.own_working = working_answer;
  practice.own_improper_allowed = false;
  char line[record_line_size];
  char problem[record_line_size] = "";
  written_steps steps{};
  host_record_rewind();
  record_answer answer;
  while (host_record_next_line(line, sizeof line)) {
    std::string_view name;
    std::string_view value;
    if (read_setting_line(line, name, value)) {
      working_choice choice = working_answer;
      if (name == working_setting &&
          working_choice_from_word(value.data(), static_cast<int>(value.size()), choice)) {
        practice.own_working = choice;
      }
      if (name == improper_setting && (value == "on" || value == "off")) {
        practice.own_improper_allowed = value == "on";
      }
      continue;
    }
    if (read_record_line(line, answer) != record_line_fine) continue;
    count_record_answer(practice.own_levels, answer);
    // The problem's text outlives the line it was read from.
    std::string_view kept = problem;
    count_record_steps(practice.own_fading, steps, kept, answer);
    if (kept.data() != problem) {
      const std::size_t n = kept.size() < sizeof problem - 1 ? kept.size() : sizeof problem - 1;
      std::memcpy(problem, kept.data(), n);
      problem[n] = '\0';
    }
  }
}

}  // namespace sansu
