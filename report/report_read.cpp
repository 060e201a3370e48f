// Reading the records: each file's lines into the table of answers, the
// pupils they belong to, and an example of each step missed.
//
// A terminal's record is tab-separated, one answer a line, with a line
// "#pupil<TAB>NAME" naming its pupil; a record without one is named after
// its file. The page's file is CSV (RFC 4180) with a header row naming its
// columns (日時, 単元, レベル, 問題, 答え, 結果, 秒, and なまえ when it holds
// the answers of several pupils), as a spreadsheet may save it again: a
// byte order mark, fields quoted or not, a field kept as text ("=""8/9""",
// '8/9), the date as "2026/4/1 9:05".
#include <cstdint>
#include <cstring>
#include <string_view>

#include "practice/answers.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "report/report.h"
#include "report/report_tables.h"
#include "worksheet/html.h"
#include "worksheet/worksheet.h"

namespace sansu {

report_state report;

namespace {

// ---- Pupils by name ----

// Open addressing over the names: an index + 1 in each used slot.
constexpr std::int32_t pupil_slot_count = [] {
  std::int32_t n = 1;
  while (n < 2 * report_most_pupils) n *= 2;
  return n;
}();
std::int32_t pupil_slots[pupil_slot_count];

// A hash of bytes, eight at a time, mixed as splitmix64 mixes.
std::uint64_t mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

std::uint64_t hash_bytes(std::uint64_t hash, std::string_view bytes) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = mix(hash ^ word);
  }
  std::uint64_t last = bytes.size();
  for (; i < bytes.size(); ++i) last = (last << 8) | static_cast<unsigned char>(bytes[i]);
  return mix(hash ^ last);
}
constexpr std::uint64_t hash_start = 0x9E3779B97F4A7C15u;

std::uint64_t hash_number(std::uint64_t hash, std::uint64_t value) { return mix(hash ^ value); }

// The pupil of this name, added when new; no_pupil when the table is full.
std::uint16_t find_pupil(std::string_view name) {
  auto slot = static_cast<std::int32_t>(hash_bytes(hash_start, name) & (pupil_slot_count - 1));
  for (;; slot = (slot + 1) & (pupil_slot_count - 1)) {
    const std::int32_t held = pupil_slots[slot];
    if (held == 0) break;
    if (name == report.pupils[held - 1].name) return static_cast<std::uint16_t>(held - 1);
  }
  if (report.pupil_count == report_most_pupils) return no_pupil;
  report_pupil& p = report.pupils[report.pupil_count];
  p = report_pupil{};
  std::memcpy(p.name, name.data(), name.size());
  p.name[name.size()] = '\0';
  pupil_slots[slot] = ++report.pupil_count;
  return static_cast<std::uint16_t>(report.pupil_count - 1);
}

// ---- The file being read ----

enum file_form : std::uint8_t { form_unknown, form_tab, form_csv, form_csv_unusable };

// The CSV columns, in the order of a record line's fields, then the name.
constexpr int csv_columns = record_field_count + 1;
constexpr int name_column = record_field_count;
constexpr std::string_view column_names[csv_columns] = {"日時", "単元", "レベル", "問題",
                                                        "答え", "結果", "秒",     "なまえ"};
constexpr int most_csv_fields = 16;

struct file_state {
  file_form form;
  std::int32_t line;
  std::int32_t first_entry;  // the file's first answer in the table
  std::int32_t notes;        // notes said of its lines
  std::int8_t column[csv_columns];  // where each is in a row; -1 when absent
  bool named;                // a "#pupil" line named its pupil
  char name[name_bytes];     // that name
  std::uint16_t last_pupil;  // the pupil of the last CSV row with a name
  std::array<report_example, pupil_examples> examples;  // of answers whose pupil is not known yet
};
file_state file;

report_file& current_file() { return report.files[report.file_count - 1]; }

}  // namespace

int report_file_name_text(std::string_view name, char* out, int room) {
  int n = 0;
  for (std::size_t i = 0; i < name.size() && n < room - 4; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    std::size_t length = 1;
    if (c >= 0xC2 && c <= 0xF4) length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c >= 0x80 && i + length <= name.size() && length > 1 &&
        is_plain_utf8(text_part(name, i, i + length), 1) && n + static_cast<int>(length) < room) {
      std::memcpy(out + n, name.data() + i, length);
      n += static_cast<int>(length);
      i += length - 1;
    } else if (c < 0x20 || c >= 0x7F || c == '\\') {
      constexpr char hex[] = "0123456789abcdef";
      out[n++] = '\\';
      out[n++] = 'x';
      out[n++] = hex[c >> 4];
      out[n++] = hex[c & 15];
    } else {
      out[n++] = static_cast<char>(c);
    }
  }
  return n;
}

namespace {

int put_file_name(char* out, int room, std::string_view name) {
  return report_file_name_text(name, out, room);
}

int put_text(char* out, int n, int room, std::string_view text) {
  for (const char c : text) {
    if (n < room) out[n++] = c;
  }
  return n;
}

int put_count(char* out, int n, int room, std::int64_t value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (count > 0 && n < room) out[n++] = digits[--count];
  return n;
}

// What each fault is called on standard error and in the teacher's words.
std::string_view fault_english(report_fault fault) {
  switch (fault) {
    case fault_fields: return "not a line of the record";
    case fault_date: return "no date and time of an answer";
    case fault_topic: return "unknown topic";
    case fault_level: return "unknown level";
    case fault_result: return "unknown result";
    case fault_seconds: return "no seconds (the line is cut off)";
    case fault_problem: return "the problem is none of its topic";
    case fault_name: return "a pupil's name with control characters, not UTF-8 or too long";
    case fault_other_pupil: return "a second pupil's name in one pupil's record";
    case fault_long: return "a line too long";
    case fault_answers_full: return "left out: the table of answers is full";
    case fault_pupils_full: return "left out: the table of pupils is full";
    case fault_header: return "a CSV file whose first row does not name the record's columns";
    case fault_unknown_kind: return "a line of a kind this version does not know";
  }
  return "";
}

// One note on a line of the file (0: the file itself), said to the host
// and kept for the document while there is room.
void say(report_fault fault, std::int32_t line) {
  report_file& f = current_file();
  char english[512];
  int n = put_file_name(english, 400, f.name);
  if (line > 0) {
    n = put_text(english, n, sizeof english, ":");
    n = put_count(english, n, sizeof english, line);
  }
  n = put_text(english, n, sizeof english, ": ");
  n = put_text(english, n, sizeof english, fault_english(fault));
  host_report_note(english, static_cast<std::size_t>(n));
  if (report.note_count < report_most_notes) {
    report.notes[report.note_count++] = {report.file_count - 1, line, fault};
  }
}

// A line that could not be read: counted, and named while the file has
// few such.
void fault(report_fault what) {
  ++current_file().faults;
  if (file.notes++ < notes_per_file) say(what, file.line);
}

// ---- Names ----

// A name as a record gives it: plain UTF-8 of at most
// report_name_characters characters, no tab; spaces around it dropped.
bool read_name(std::string_view text, std::string_view& name) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  name = text;
  return is_plain_utf8(text, report_name_characters);
}

// The name of a pupil whose record names none: its file's name without
// the folders and the extension ("4-1/taro.tsv": taro), what is no plain
// UTF-8 as "?".
void name_from_file(std::string_view path, char (&out)[name_bytes]) {
  if (path == "-") {
    std::memcpy(out, "標準入力", sizeof "標準入力");
    return;
  }
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos && dot > 0) path = text_part(path, 0, dot);
  int n = 0;
  int characters = 0;
  for (std::size_t i = 0; i < path.size() && characters < report_name_characters; ++characters) {
    const auto c = static_cast<unsigned char>(path[i]);
    std::size_t length = c < 0xC2 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + length > path.size() || !is_plain_utf8(text_part(path, i, i + length), 1)) {
      out[n++] = '?';
      ++i;
      continue;
    }
    std::memcpy(out + n, path.data() + i, length);
    n += static_cast<int>(length);
    i += length;
  }
  if (n == 0) out[n++] = '?';
  out[n] = '\0';
}

// ---- An answer into the table ----

report_step step_of_working(working_step step) {
  switch (step) {
    case step_common_denominator: return report_step_common;
    case step_borrow: return report_step_borrow;
    case step_sum: return report_step_sum;
    case step_carry: return report_step_carry;
    case step_reduce: return report_step_reduce;
    case step_whole: return report_step_whole;
    case step_problem: break;
  }
  return report_step_other;
}

// The step a mistake or a reason is marked at; for the topics without a
// working, what was given instead.
report_step step_of(practice_topic topic, near_reason reason, practice_mistake mistake) {
  if (worked_by(topic, exercise_id_lcm) || worked_by(topic, exercise_id_gcd)) {
    switch (mistake) {
      case mistake_divisor_for_multiple:
      case mistake_multiple_for_divisor: return report_step_swapped;
      case mistake_not_least_multiple: return report_step_smaller;
      case mistake_not_greatest_divisor: return report_step_larger;
      default: return report_step_other;
    }
  }
  if (reason != near_none) return step_of_working(near_reasons[reason].step);
  return step_of_working(mistakes[mistake].step);
}

// The step of the working a step's line stands for.
report_step step_of_tag(step_tag tag) {
  switch (tag) {
    case tag_lcm: return report_step_lcm;
    case tag_common: return report_step_common;
    case tag_borrow: return report_step_borrow;
    case tag_add:
    case tag_subtract: return report_step_sum;
    case tag_carry:
    case tag_mixed: return report_step_carry;
    case tag_reduce: return report_step_reduce;
  }
  return report_step_other;
}

// The step an answer missed: the one the record's word names; for a wrong
// answer with none, the one its working marks, the answer checked again as
// practice checks it (a mistake this version knows may be named then). A
// step's line misses its own step; the answer of a problem written step by
// step none (its steps' lines say which).
report_step missed_step(const record_answer& a, const practice_problem& problem) {
  if (a.kind == verdict_right || a.steps) return report_step_none;
  if (a.step_line) return step_of_tag(a.tag);
  if (a.reason != near_none || a.mistake != mistake_none) return step_of(a.topic, a.reason, a.mistake);
  practice_answer typed;
  if (!parse_answer(a.answer, typed) || !answer_fits_topic(a.topic, typed)) return report_step_other;
  const answer_verdict verdict = check_answer(problem, typed);
  if (verdict.kind == verdict_right) return report_step_other;
  if (verdict.kind == verdict_wrong && verdict.marked && !worked_by(a.topic, exercise_id_lcm) && !worked_by(a.topic, exercise_id_gcd))
    return step_of_working(verdict.step);
  return step_of(a.topic, verdict.reason, verdict.mistake);
}

void copy_text(std::string_view text, char* out, int size) {
  const int n = static_cast<int>(text.size()) < size - 1 ? static_cast<int>(text.size()) : size - 1;
  std::memcpy(out, text.data(), static_cast<std::size_t>(n));
  out[n] = '\0';
}

// A problem or an answer for an example, as the record keeps an answer:
// printable ASCII, "?" for any other byte (a record's bytes are anybody's).
void copy_ascii(std::string_view text, char* out, int size) {
  copy_text(text, out, size);
  for (char* p = out; *p != '\0'; ++p) {
    if (*p < 0x20 || *p > 0x7E) *p = '?';
  }
}

// The example among a pupil's: the newest of its step replaces the one
// kept; a step not kept takes the place of the one missed least so far
// (its count then goes on from there), so that the steps missed most keep
// theirs.
// Of two examples of a step, the one shown: the newer, and of two at the
// same second the first in the order of their texts, whatever the order
// the files were read in.
bool shown_before(const report_example& x, const report_example& y) {
  if (x.time != y.time) return x.time > y.time;
  const int problems = std::strcmp(x.problem, y.problem);
  return problems != 0 ? problems < 0 : std::strcmp(x.answer, y.answer) < 0;
}

void keep_example(report_example* examples, int count, const report_example& example) {
  report_example* least = &examples[0];
  for (int i = 0; i < count; ++i) {
    report_example& e = examples[i];
    if (e.misses > 0 && e.topic == example.topic && e.step == example.step) {
      const std::int32_t misses = e.misses + example.misses;
      if (shown_before(example, e)) e = example;
      e.misses = misses;
      return;
    }
    if (e.misses < least->misses) least = &e;
  }
  const std::int32_t misses = least->misses + example.misses;
  *least = example;
  least->misses = misses;
}

// A problem or an answer too long for an example is left out of them.
bool fits_example(const record_answer& a) {
  return a.problem.size() < example_problem_bytes && a.answer.size() < example_answer_bytes;
}

void add_answer(const record_answer& a, std::uint16_t pupil) {
  practice_problem problem;
  if (!read_record_problem(a.topic, a.problem, problem)) {
    fault(fault_problem);
    return;
  }
  if (report.entry_count == report_most_answers) {
    if (report.answers_left_out++ == 0) say(fault_answers_full, file.line);
    ++current_file().faults;
    return;
  }
  const std::uint32_t time = static_cast<std::uint32_t>(record_day(a.time)) * 86400u +
                             static_cast<std::uint32_t>(a.time.hour * 3600 + a.time.minute * 60 +
                                                        a.time.second);
  std::uint64_t hash = hash_number(hash_start, (std::uint64_t{time} << 32) |
                                                 static_cast<std::uint32_t>(a.tenths));
  hash = hash_bytes(hash ^ static_cast<std::uint64_t>(a.topic * 8 + a.level), a.problem);
  hash = hash_bytes(hash, a.answer);
  hash = hash_bytes(hash, a.result);
  const report_kind kind = a.kind == verdict_right ? (a.second_try ? kind_right_second : kind_right)
                           : a.kind == verdict_near ? kind_near
                                                    : kind_wrong;
  const report_step step = missed_step(a, problem);
  report.entries[report.entry_count++] = {
      time, static_cast<std::uint32_t>(hash >> 32), pupil,
      static_cast<std::uint8_t>(a.topic + 8 * a.level + (a.step_line ? 128 : 0)),
      static_cast<std::uint8_t>(kind + 4 * (a.came_back ? 1 : 0) + 8 * step)};
  ++current_file().answers;
  if (step == report_step_none || !fits_example(a)) return;
  report_example example{time, 1, a.topic, step, a.step_line, {}, {}};
  copy_ascii(a.problem, example.problem, example_problem_bytes);
  copy_ascii(a.answer, example.answer, example_answer_bytes);
  report_example& shown = report.class_examples[a.topic][step];
  if (shown.misses == 0 || shown_before(example, shown)) shown = example;
  keep_example(pupil == no_pupil ? file.examples.data() : report.pupils[pupil].examples.data(),
               pupil_examples, example);
}

// ---- The lines ----

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A field as a spreadsheet may keep it as text: ="8/9" or '8/9.
std::string_view unwrap(std::string_view field) {
  if (field.size() >= 3 && field.starts_with("=\"") && field.back() == '"') {
    return text_part(field, 2, field.size() - 1);
  }
  if (field.starts_with("'")) field.remove_prefix(1);
  return field;
}

// The fields of a CSV row, unquoted, in `scratch`; false for a row cut
// off inside its quotes or with too many fields.
bool split_csv(std::string_view row, std::string_view (&fields)[most_csv_fields], int& count,
               char (&scratch)[report_longest_line]) {
  count = 0;
  int used = 0;
  std::size_t i = 0;
  for (;;) {
    if (count == most_csv_fields) return false;
    const int start = used;
    if (i < row.size() && row[i] == '"') {
      ++i;
      for (;;) {
        if (i >= row.size()) return false;
        if (row[i] == '"') {
          if (i + 1 < row.size() && row[i + 1] == '"') {
            scratch[used++] = '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        scratch[used++] = row[i++];
      }
      if (i < row.size() && row[i] != ',') return false;
    } else {
      while (i < row.size() && row[i] != ',') scratch[used++] = row[i++];
    }
    fields[count++] = std::string_view(scratch + start, static_cast<std::size_t>(used - start));
    if (i >= row.size()) return true;
    ++i;  // the comma
  }
}

// The header row: where each column is.
bool read_header(std::string_view row) {
  std::string_view fields[most_csv_fields];
  int count = 0;
  static char scratch[report_longest_line];
  if (!split_csv(row, fields, count, scratch)) return false;
  for (int c = 0; c < csv_columns; ++c) file.column[c] = -1;
  for (int i = 0; i < count; ++i) {
    std::string_view name = unwrap(fields[i]);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (int c = 0; c < csv_columns; ++c) {
      if (name == column_names[c] || (c == name_column && name == "名前")) {
        file.column[c] = static_cast<std::int8_t>(i);
      }
    }
  }
  for (int c = 0; c < record_field_count; ++c) {
    if (file.column[c] < 0) return false;
  }
  return true;
}

// True for a line read as an answer; else its fault is noted.
bool read_fine(record_fault what) {
  switch (what) {
    case record_line_fine: return true;
    case record_fault_fields: fault(fault_fields); return false;
    case record_fault_date: fault(fault_date); return false;
    case record_fault_topic: fault(fault_topic); return false;
    case record_fault_level: fault(fault_level); return false;
    case record_fault_result: fault(fault_result); return false;
    case record_fault_seconds: fault(fault_seconds); return false;
  }
  return false;
}

void read_csv_row(std::string_view row) {
  static char scratch[report_longest_line];
  std::string_view cells[most_csv_fields];
  int count = 0;
  if (!split_csv(row, cells, count, scratch)) {
    fault(fault_fields);
    return;
  }
  // A setting's row (how practice was set): no answer.
  if (file.column[0] < count && unwrap(cells[file.column[0]]).starts_with("#setting")) return;
  std::string_view fields[record_field_count];
  for (int c = 0; c < record_field_count; ++c) {
    if (file.column[c] >= count) {
      fault(fault_fields);
      return;
    }
    fields[c] = unwrap(cells[file.column[c]]);
  }
  // The topic in the teacher's words, as a spreadsheet user may write it.
  int topic = 0;
  if (find_worksheet_topic(fields[1], topic) && topic < practice_topic_count) {
    fields[1] = topic_table[static_cast<std::size_t>(topic)].record_word;
  }
  record_answer a;
  if (!read_fine(read_record_fields(fields, a))) return;
  std::uint16_t pupil = no_pupil;
  if (file.column[name_column] >= 0 && file.column[name_column] < count) {
    std::string_view name;
    if (!read_name(unwrap(cells[file.column[name_column]]), name)) {
      fault(fault_name);
      return;
    }
    if (!name.empty()) {
      if (file.last_pupil == no_pupil || name != report.pupils[file.last_pupil].name) {
        file.last_pupil = find_pupil(name);
        ++current_file().pupils;
      }
      if (file.last_pupil == no_pupil) {
        if (report.pupils_left_out++ == 0) say(fault_pupils_full, file.line);
        ++current_file().faults;
        return;
      }
      pupil = file.last_pupil;
    }
  }
  add_answer(a, pupil);
}

void read_tab_line(std::string_view line) {
  std::string_view name;
  if (read_pupil_line(line, name)) {
    if (!read_name(name, name) || name.empty()) {
      fault(fault_name);
    } else if (!file.named) {
      file.named = true;
      copy_text(name, file.name, name_bytes);
    } else if (name != file.name) {
      fault(fault_other_pupil);
    }
    return;
  }
  std::string_view setting;
  std::string_view value;
  if (read_setting_line(line, setting, value)) return;  // how practice was set: no answer
  if (line.starts_with("#")) {
    fault(fault_unknown_kind);
    return;
  }
  record_answer a;
  if (read_fine(read_record_line(line, a))) add_answer(a, no_pupil);
}

}  // namespace

void report_start() {
  report.entry_count = 0;
  report.pupil_count = 0;
  report.file_count = 0;
  report.note_count = 0;
  report.answers_left_out = 0;
  report.pupils_left_out = 0;
  report.files_left_out = 0;
  for (auto& slot : pupil_slots) slot = 0;
  for (auto& topic : report.class_examples) {
    for (auto& e : topic) e = report_example{};
  }
}

bool report_file_begin(std::string_view name) {
  if (report.file_count == report_most_files) {
    char english[512];
    int n = put_file_name(english, 400, name);
    n = put_text(english, n, sizeof english, ": left out: the table of files is full");
    host_report_note(english, static_cast<std::size_t>(n));
    ++report.files_left_out;
    return false;
  }
  report.files[report.file_count++] = {name, 0, 0, 0, 0, no_pupil, false};
  file.form = form_unknown;
  file.line = 0;
  file.first_entry = report.entry_count;
  file.notes = 0;
  file.named = false;
  file.last_pupil = no_pupil;
  for (auto& e : file.examples) e = report_example{};
  return true;
}

void report_line(std::string_view line) {
  ++file.line;
  ++current_file().lines;
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (file.form == form_unknown) {
    if (line.starts_with(byte_order_mark)) line.remove_prefix(byte_order_mark.size());
    if (line.find("日時") != std::string_view::npos && line.find('\t') == std::string_view::npos) {
      file.form = read_header(line) ? form_csv : form_csv_unusable;
      if (file.form == form_csv_unusable) {
        ++current_file().faults;
        say(fault_header, file.line);
      }
      return;
    }
    file.form = form_tab;
  }
  if (line.empty()) return;  // a blank line, as spreadsheets leave at the end
  switch (file.form) {
    case form_tab: read_tab_line(line); return;
    case form_csv: read_csv_row(line); return;
    case form_csv_unusable: ++current_file().faults; return;
    case form_unknown: return;
  }
}

namespace {

// A line longer than any read: named and left out.
void long_line() {
  ++file.line;
  ++current_file().lines;
  if (file.form == form_unknown) file.form = form_tab;
  fault(fault_long);
}

// The start of a line whose end has not been handed over yet.
char pending[report_longest_line];
std::size_t pending_length = 0;
bool pending_too_long = false;

// The line gathered so far, handed over whole.
void flush_pending() {
  if (pending_too_long) {
    long_line();
  } else if (pending_length > 0) {
    report_line(std::string_view(pending, pending_length));
  }
  pending_length = 0;
  pending_too_long = false;
}

}  // namespace

void report_bytes(const char* bytes, std::size_t length) {
  while (length > 0) {
    const auto* feed = static_cast<const char*>(std::memchr(bytes, '\n', length));
    const std::size_t part = feed == nullptr ? length : static_cast<std::size_t>(feed - bytes);
    if (pending_too_long || pending_length + part > sizeof pending) {
      pending_too_long = true;
    } else if (pending_length == 0 && feed != nullptr) {
      report_line(std::string_view(bytes, part));  // whole in the bytes: no copy
    } else {
      std::memcpy(pending + pending_length, bytes, part);
      pending_length += part;
    }
    if (feed == nullptr) return;
    flush_pending();
    bytes += part + 1;
    length -= part + 1;
  }
}

void report_file_failed(std::string_view reason) {
  report_file& f = current_file();
  f.failed = true;
  char english[640];
  int n = put_file_name(english, 400, f.name);
  n = put_text(english, n, sizeof english, ": ");
  n = put_text(english, n, sizeof english, reason);
  host_report_note(english, static_cast<std::size_t>(n));
}

void report_file_end() {
  flush_pending();
  report_file& f = current_file();
  if (file.notes > notes_per_file) {
    char english[512];
    int n = put_file_name(english, 400, f.name);
    n = put_text(english, n, sizeof english, ": ");
    n = put_count(english, n, sizeof english, file.notes - notes_per_file);
    n = put_text(english, n, sizeof english, " more lines could not be read");
    host_report_note(english, static_cast<std::size_t>(n));
  }
  // The answers that no row named are the pupil's of the file.
  bool unnamed = false;
  for (std::int32_t i = file.first_entry; i < report.entry_count; ++i) {
    if (report.entries[i].pupil == no_pupil) unnamed = true;
  }
  if (!unnamed) return;
  char name[name_bytes];
  if (file.named) {
    copy_text(file.name, name, name_bytes);
  } else {
    name_from_file(f.name, name);
  }
  const std::uint16_t pupil = find_pupil(name);
  ++f.pupils;
  f.pupil = pupil;
  if (pupil == no_pupil) {
    if (report.pupils_left_out++ == 0) say(fault_pupils_full, 0);
  }
  // Left out when no pupil could take them: the table closes over them.
  std::int32_t kept = file.first_entry;
  for (std::int32_t i = file.first_entry; i < report.entry_count; ++i) {
    report_entry e = report.entries[i];
    if (e.pupil == no_pupil) {
      if (pupil == no_pupil) {
        ++f.faults;
        --f.answers;
        continue;
      }
      e.pupil = pupil;
    }
    report.entries[kept++] = e;
  }
  report.entry_count = kept;
  if (pupil == no_pupil) return;
  for (const report_example& e : file.examples) {
    if (e.misses > 0) keep_example(report.pupils[pupil].examples.data(), pupil_examples, e);
  }
}

bool report_has_answers() { return report.entry_count > 0; }

}  // namespace sansu
