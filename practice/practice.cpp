#include "practice/practice.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "shell/console/console.h"
#include "shell/console/host.h"
#include "shell/console/keys.h"
#include "shell/console/screen.h"
#include "shell/number_entry.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

std::int32_t practice_start_level = 0;
char practice_first_code[code_capacity] = "";

namespace {

// The rows of a practice screen besides the problem and its working.
constexpr int title_row = 1;
constexpr int verdict_row = 20;
constexpr int record_row = 23;
constexpr int prompt_row = 24;
// On the screen of a missed problem's working: the verdict, the answer as
// typed, and a change of level, above the working's first band.
constexpr int working_verdict_row = 3;
constexpr int working_level_row = 5;
// The middle row of the whole-number problems' band, and where the
// sentence on it starts.
constexpr std::int16_t whole_band_row = 4;
constexpr int sentence_column = 3;

// The levels the rounds are played at: the pupil's own, or all at the
// level chosen on the practice menu.
practice_levels levels;
// The pupil's own levels: the record's, then every answer of this run.
practice_levels own_levels;
// The practice menu's level choice: 0 for each topic where the record left
// it, else the level every topic starts at.
std::int32_t start_choice = 0;
// The record could not be written, and the pupil was told so once.
bool record_failure_told = false;
// The code of the next round; the first may come from the host.
char round_code[code_capacity];
bool first_round_done = false;
// The level the round's topic stood at when the round began.
std::int32_t round_start_level = 1;

round_state round;
working problem_working;

// ---- What the pupil reads ----

void put_wide(std::int32_t value) {
  number_slot text;
  set_wide_number(text, value);
  put("%s", text);
}

// Blanks over what stood there, at most a row's.
void put_blanks(int count) {
  static const char blanks[screen_columns + 1] =
      "                                                                                ";
  if (count < 0) count = 0;
  if (count > screen_columns) count = screen_columns;
  put("%s", blanks + screen_columns - count);
}

bool mixed_round() { return round.mixed; }

const char* round_title() { return mixed_round() ? mixed_review_name : topic_name(round.topic); }

// "レベル ３／５" at the cursor.
void put_level(practice_topic topic, std::int32_t level) {
  put("レベル ");
  put_wide(level);
  put("／");
  put_wide(topic_levels(topic));
}

// The first row of a problem's screen: the round's topic, the problem's
// number in the round and its level.
void put_problem_title(const practice_problem& problem) {
  clear_screen();
  put("れんしゅう　%s", round_title());
  if (mixed_round()) put("（%s）", topic_name(problem.topic));
  put("　");
  put_wide(round.served);
  put("もんめ");
  move_to(title_row, 60);
  put_level(problem.topic, problem.level);
}

// The record could not take a line: said once a run, on its own row.
void tell_record_failure() {
  if (record_failure_told) return;
  record_failure_told = true;
  move_to(record_row, 1);
  put("きろくを 書きこめません。れんしゅうは このまま つづけられます。");
}

// ---- The record ----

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
  auto rest = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char reversed[10];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0 || n < digits);
  while (n > 0) add_char(reversed[--n]);
}

// An operand as the line grammar writes it: "3", "1/2", "1 1/2".
void add_operand(std::int32_t whole, std::int32_t denominator, std::int32_t numerator) {
  if (numerator == 0 || whole != 0) add_number(whole);
  if (numerator == 0) return;
  if (whole != 0) add_char(' ');
  add_number(numerator);
  add_char('/');
  add_number(denominator);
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

const char* near_word(near_reason reason) {
  switch (reason) {
    case near_reduce: return "reduce";
    case near_mixed_number: return "mixed-number";
    case near_smaller_denominator: return "smaller-denominator";
    case near_smaller_multiple: return "smaller-multiple";
    case near_larger_divisor: return "larger-divisor";
    case near_none: break;
  }
  return "";
}

const char* mistake_word(practice_mistake mistake) {
  switch (mistake) {
    case mistake_across: return "across";
    case mistake_not_raised: return "not-raised";
    case mistake_wholes_left_out: return "wholes-left-out";
    case mistake_carry_lost: return "carry-lost";
    case mistake_no_borrow: return "no-borrow";
    case mistake_whole_not_lowered: return "whole-not-lowered";
    case mistake_divisor_for_multiple: return "divisor-for-multiple";
    case mistake_multiple_for_divisor: return "multiple-for-divisor";
    case mistake_one_term_divided: return "one-term-divided";
    case mistake_none: break;
  }
  return "";
}

// The result: right, right-2 (at the second try), near or wrong, "back-"
// in front for a missed problem that came back, and ":" with the reason or
// the mistake when there is one.
void add_result(const answer_verdict& verdict, const answer_effect& effect, bool came_back) {
  const char* word = "wrong";
  const char* detail = "";
  if (verdict.kind == verdict_right) {
    word = effect.outcome == outcome_second_try ? "right-2" : "right";
  } else if (verdict.kind == verdict_near) {
    word = effect.try_again ? "near" : "wrong";
    detail = near_word(verdict.reason);
  } else {
    detail = mistake_word(verdict.mistake);
  }
  if (came_back) add_text("back-");
  add_text(word);
  if (*detail != '\0') add_char(':');
  add_text(detail);
}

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
void append_record(const practice_problem& problem, const char* typed, const answer_verdict& verdict,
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
  if (!host_record_append(record_line, static_cast<std::size_t>(record_length))) tell_record_failure();
}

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

// A problem's end counted into the pupil's own levels. A problem above the
// level reached was posed at a chosen level: the topic stood there then.
void count_own_outcome(const practice_problem& problem, bool came_back, problem_outcome outcome) {
  if (problem.level > own_levels.topics[problem.topic].level)
    set_topic_level(own_levels, problem.topic, problem.level);
  count_outcome(own_levels, problem, came_back, outcome);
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

// The pupil's own levels as the record leaves them.
void read_own_levels() {
  levels_start(own_levels, 1);
  char line[record_line_size];
  host_record_rewind();
  while (host_record_next_line(line, sizeof line)) count_record_line(line);
}

// The levels the next round is played at.
void choose_levels() {
  if (start_choice == 0) {
    levels = own_levels;
  } else {
    levels_start(levels, start_choice);
  }
}

// ---- The answer, typed into a figure ----

constexpr int answer_size = 40;
char answer_line[answer_size];
int answer_length = 0;

// What the typed text holds so far: up to two numbers, each digits, maybe
// "/" and more digits.
struct typed_number {
  std::int32_t value;
  bool any;
  int digits;
};
struct typed_group {
  typed_number before;
  bool slash;
  typed_number after;
};
struct typed_answer {
  typed_group groups[2];
  int count;
  bool space_behind;  // a space ends the text: the next number comes
};

bool takes_fractions(practice_topic topic) { return topic != topic_lcm && topic != topic_gcd; }

// Reads the text as the start of an answer of the topic's shape: a whole
// number; a fraction; a whole number, a space and a fraction; for common
// denominators two fractions. False as soon as it can be none of these.
bool read_typed(const char* text, int length, practice_topic topic, typed_answer& t) {
  t = {};
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    typed_group* g = t.count > 0 ? &t.groups[t.count - 1] : nullptr;
    if (c >= '0' && c <= '9') {
      if (g == nullptr || t.space_behind) {
        if (t.count == 2) return false;
        g = &t.groups[t.count++];
        t.space_behind = false;
      }
      typed_number& n = g->slash ? g->after : g->before;
      if (n.digits == answer_digits) return false;
      n.value = n.value * 10 + (c - '0');
      n.any = true;
      ++n.digits;
    } else if (c == '/') {
      if (g == nullptr || t.space_behind || g->slash || !takes_fractions(topic)) return false;
      g->slash = true;
    } else if (c == ' ') {
      if (g == nullptr || t.space_behind || t.count == 2) return false;
      const bool whole_first = topic != topic_common && takes_fractions(topic) && !g->slash;
      const bool fraction_first = topic == topic_common && g->slash && g->after.any;
      if (!whole_first && !fraction_first) return false;
      t.space_behind = true;
    } else {
      return false;
    }
  }
  return true;
}

void set_typed(number_slot& slot, const typed_number& n) {
  if (n.any) {
    set_wide_number(slot, n.value);
  } else {
    slot[0] = '\0';
  }
}

// The answer's place: its figure's origin, the "＝" two columns in front.
std::int16_t answer_col = 0;
std::int16_t answer_row = 0;
practice_topic answer_topic = topic_lcm;

// The columns a typed number takes in its field: "%4s" of its full-width
// digits, two columns each.
int typed_columns(const typed_number& n) {
  if (!n.any) return 4;
  int digits = 1;
  for (std::int32_t rest = n.value / 10; rest != 0; rest /= 10) ++digits;
  return digits * 2 > 4 ? digits * 2 : 4;
}

// Draws the typed text as the figure it stands for, then puts the cursor
// behind the number being typed.
void draw_answer(const typed_answer& t) {
  for (int r = 1; r <= 3; ++r) {
    move_to(answer_row + r, answer_col + 1);
    put_blanks(screen_columns - 1 - answer_col);
  }
  origin_col = answer_col;
  origin_row = answer_row;
  const int first_field = answer_col + 8;  // a term seven spaces into its figure
  int cursor_row = answer_row + middle_row;
  int cursor_col = answer_col + 2;
  if (t.count == 0) {
    move_to(cursor_row, cursor_col);
    return;
  }
  const typed_group& g0 = t.groups[0];
  if (answer_topic == topic_common) {
    const typed_group& g1 = t.groups[1];
    set_wide_number(A1, 0);
    set_wide_number(A2, 0);
    set_typed(C1, g0.before);
    set_typed(B1, g0.after);
    set_typed(C2, g1.before);
    set_typed(B2, g1.after);
    draw_pair_plus(A1, B1, C1, A2, B2, C2);
    write_and("");
    const bool second = t.count == 2 || t.space_behind;
    const typed_group& g = second ? g1 : g0;
    cursor_row = answer_row + (g.slash ? denominator_row : numerator_row);
    const int field = second ? first_field + typed_columns(g0.before) + 13 : first_field;
    cursor_col = field + typed_columns(g.slash ? g.after : g.before);
  } else if (t.count == 1 && !g0.slash && !t.space_behind) {
    set_typed(A1, g0.before);
    draw_whole(A1);
    cursor_col = answer_col + 2 + typed_columns(g0.before);
  } else {
    // A fraction, with the whole part in front when one was typed first.
    const bool whole_first = !g0.slash;
    const typed_group& f = whole_first ? t.groups[1] : g0;
    if (whole_first) {
      set_typed(A1, g0.before);
    } else {
      set_wide_number(A1, 0);
    }
    set_typed(C1, f.before);
    set_typed(B1, f.after);
    draw_fraction(A1, B1, C1);
    cursor_row = answer_row + (f.slash ? denominator_row : numerator_row);
    cursor_col = first_field + typed_columns(f.slash ? f.after : f.before);
  }
  move_to(cursor_row, cursor_col);
}

void draw_answer_text() {
  typed_answer t;
  if (!read_typed(answer_line, answer_length, answer_topic, t)) t = {};
  draw_answer(t);
}

// A key typed into the answer: kept when the text still reads as the
// start of an answer.
void type_into_answer(char c) {
  if (answer_length == answer_size - 1) return;
  answer_line[answer_length++] = c;
  typed_answer t;
  if (!read_typed(answer_line, answer_length, answer_topic, t)) --answer_length;
  answer_line[answer_length] = '\0';
}

// A piped line as the figure shows it: white space around "/" and in runs
// taken as the grammar takes it.
void tidy_piped_line() {
  int kept = 0;
  for (int i = 0; i < answer_length; ++i) {
    char c = answer_line[i];
    if (c == '\t' || c == '\r') c = ' ';
    const bool blank = c == ' ';
    if (blank && (kept == 0 || answer_line[kept - 1] == ' ' || answer_line[kept - 1] == '/')) continue;
    if (c == '/' && kept > 0 && answer_line[kept - 1] == ' ') --kept;
    answer_line[kept++] = c;
  }
  if (kept > 0 && answer_line[kept - 1] == ' ') --kept;
  answer_length = kept;
  answer_line[kept] = '\0';
}

enum answer_end : std::uint8_t { answer_given, answer_left };

// Reads the answer into answer_line. Keys typed one at a time are drawn
// into the figure as they come: Backspace takes back one, Ctrl-U all,
// Escape leaves; keep_text starts from the text typed last, to be mended.
// A pipe's line is read whole, then drawn.
answer_end read_answer(bool keep_text) {
  if (!keep_text || !host_keys_typed()) answer_length = 0;
  answer_line[answer_length] = '\0';
  origin_row = answer_row;
  equals_step(static_cast<std::int16_t>(answer_col - 2));
  draw_answer_text();
  const bool typed = host_keys_typed();
  bool any = false;
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) {
      if (typed || !any) end_program(0);  // the input has ended
      break;  // a last line without its line feed
    }
    any = true;
    if (key.code == escape_key) return answer_left;
    if (key.code == enter_key || key.code == line_feed_key) break;
    if (!typed) {
      if (answer_length < answer_size - 1) answer_line[answer_length++] = static_cast<char>(key.code);
      continue;
    }
    if (key.code == backspace_key || key.code == rubout_key) {
      if (answer_length > 0) --answer_length;
    } else if (key.code == erase_line_key) {
      answer_length = 0;
    } else if (key.length == 2 && key.text[0] == '\x81' && key.text[1] == '\x5e') {
      type_into_answer('/');  // "／" typed full width
    } else if (key.length == 1) {
      type_into_answer(static_cast<char>(key.code));
    }
    answer_line[answer_length] = '\0';
    draw_answer_text();
  }
  answer_line[answer_length] = '\0';
  if (!typed) {
    tidy_piped_line();
    draw_answer_text();
  }
  discard_input();
  return answer_given;
}

// ---- A problem ----

bool is_subtraction(const practice_problem& p) { return p.topic == topic_subtract; }

// "12 と 18 の 最小公倍数" on the middle row of the band at the top.
void put_whole_problem(const practice_problem& p) {
  move_to(whole_band_row + middle_row, sentence_column);
  put("%d と %d の %s", p.numbers[0], p.numbers[1], topic_name(p.topic));
}

// The problem as its exercise draws it, and the place of the answer: where
// the working's first step would stand.
void draw_problem(const practice_problem& p) {
  put_problem_title(p);
  const working& w = problem_working;
  if (p.topic == topic_lcm || p.topic == topic_gcd) {
    put_whole_problem(p);
    answer_col = static_cast<std::int16_t>(cursor_column() + 2);  // "＝" one blank behind
    answer_row = whole_band_row;
  } else {
    draw_working_figure(w, 0, is_subtraction(p));
    if (p.topic == topic_common) write_and("");
    std::int16_t col = working_figure_col;
    std::int16_t row = w.rows[0];
    if (w.count > 1) figure_origin(w, 1, col, row);
    answer_col = col;
    answer_row = row;
  }
  answer_topic = p.topic;
}

// The last column written on a row, 0 when it is empty.
int row_end(int row) {
  for (int column = screen_columns; column >= 1; --column) {
    if (screen_cell_at(row, column).kind != cell_blank) return column;
  }
  return 0;
}

// 「← ここ」 beside the row, two columns behind what stands on it.
void put_mark(int row) {
  constexpr int mark_columns = 7;
  int column = row_end(row) + 3;
  if (column > screen_columns - mark_columns + 1) column = screen_columns - mark_columns + 1;
  move_to(row, column);
  put("← ここ");
}

// The whole working of a problem the pupil missed, the verdict's line
// above it and the missed step marked.
void show_working(const practice_problem& p, const answer_verdict& verdict, const char* typed) {
  put_problem_title(p);
  move_to(working_verdict_row, 1);
  put("%s", verdict_text(p, verdict));
  move_to(working_verdict_row + 1, 1);
  char shown[48];
  record_answer_text(typed, shown);
  put("あなたの こたえ： %s", shown);
  const working& w = problem_working;
  int marked_row = 0;
  if (p.topic == topic_lcm || p.topic == topic_gcd) {
    move_to(whole_band_row + 2, 1);
    const std::int32_t a = p.numbers[0];
    const std::int32_t b = p.numbers[1];
    if (p.topic == topic_lcm) {
      draw_lcm_answer(a, b, lcm(a, b));
    } else {
      draw_gcd_answer(a, b, gcd(a, b));
    }
    marked_row = whole_band_row + 2;
  } else {
    // A reduction may go on to the mixed number: each figure as it stands.
    if (p.topic == topic_reduce) {
      for (int i = 0; i < w.count; ++i) draw_working_figure(w, i, false);
    }
    if (p.topic == topic_common) draw_common_denominator_working(w);
    if (p.topic == topic_add || p.topic == topic_subtract) draw_mixed_working(w, is_subtraction(p));
    for (int i = 1; i < w.count; ++i) {
      if (w.steps[static_cast<std::size_t>(i)] == verdict.step) {
        marked_row = w.rows[static_cast<std::size_t>(i)] + middle_row;
        break;
      }
    }
  }
  if (verdict.marked && marked_row != 0) put_mark(marked_row);
}

// The verdict's line, over what the last answer's left there.
void put_verdict(const char* text) {
  move_to(verdict_row + 1, 1);
  put_blanks(screen_columns - 1);
  move_to(verdict_row, 1);
  put("%s", text);
  put_blanks(screen_columns - 1 - cursor_column() + 1);
}

// Waits at the closing "＞"; false when the pupil pressed Escape.
bool wait_to_go_on() {
  move_to(prompt_row, 1);
  put("＞");
  return read_key() != escape_key;
}

void tell_level_change(const answer_effect& effect, std::int32_t level_before, int row) {
  if (!effect.level_changed) return;
  move_to(row, 1);
  if (effect.level > level_before) {
    put("レベル ");
    put_wide(effect.level);
    put("に 上がります！");
  } else {
    put("レベル ");
    put_wide(effect.level);
    put("で もう少し れんしゅう しましょう。");
  }
}

// One problem, its working in problem_working, from its screen to the end
// of its last try; false when the pupil pressed Escape.
bool run_problem(const practice_problem& p) {
  draw_problem(p);
  const bool came_back = round.current_came_back;
  bool mend = false;  // the last text had no answer's shape
  for (;;) {
    const std::uint32_t started = host_milliseconds();
    if (read_answer(mend) == answer_left) return false;
    practice_answer answer;
    if (!parse_answer(std::string_view(answer_line, static_cast<std::size_t>(answer_length)), answer) ||
        !answer_fits_topic(p.topic, answer)) {
      put_verdict(p.topic == topic_common ? "こたえの 書き方： 3/6 4/6 のように 入れましょう。"
                   : takes_fractions(p.topic) ? "こたえの 書き方： 3 や 7/6 や 4 1/6 のように 入れましょう。"
                                              : "こたえの 書き方： 数を 1つ 入れましょう。");
      mend = true;
      continue;
    }
    mend = false;
    const std::uint32_t taken = host_milliseconds() - started;
    const std::int32_t level_before = levels.topics[p.topic].level;
    const answer_verdict verdict = check_answer(p, answer);
    const answer_effect effect = round_answer(round, levels, verdict);
    const bool missed = verdict.kind != verdict_right && !effect.try_again;
    if (missed) {
      show_working(p, verdict, answer_line);
    } else {
      put_verdict(verdict_text(p, verdict));
    }
    // The record after the screen: a line saying it failed stays on it.
    append_record(p, answer_line, verdict, effect, came_back, taken);
    if (effect.over) count_own_outcome(p, came_back, effect.outcome);
    if (effect.try_again) {
      move_to(verdict_row + 1, 1);
      put("もう一度 こたえを 入れましょう。");
      continue;
    }
    tell_level_change(effect, level_before, missed ? working_level_row : verdict_row + 1);
    return wait_to_go_on();
  }
}

// ---- A round ----

void put_count_row(int row, const char* words, std::int32_t count) {
  move_to(row, 3);
  put("%s", words);
  move_to(row, 30);
  put_wide(count);
  put("もん");
}

void show_summary() {
  clear_screen();
  put("れんしゅう　%s　おわり", round_title());
  put_count_row(3, "１回目で せいかい", round.first_try);
  put_count_row(4, "２回目で せいかい", round.second_try);
  put_count_row(5, "まちがい", round.wrong);
  put_count_row(6, "やりなおして せいかい", round.came_back_right);
  int row = 8;
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    if (!mixed_round() && topic != round.topic) continue;
    move_to(row++, 3);
    put("%s", topic_name(topic));
    move_to(row - 1, 30);
    put_level(topic, levels.topics[static_cast<std::size_t>(t)].level);
  }
  move_to(row + 1, 3);
  put("この ラウンドの コード： %s", round_code);
  move_to(row + 2, 3);
  if (mixed_round()) {
    put("（先生へ： sansu --practice --seed %s で同じ問題から始まります）", round_code);
  } else {
    put("（先生へ： sansu --practice --level %d --seed %s で同じ問題から始まります）",
        round_start_level, round_code);
  }
}

// The code of the next round: the host's for the first, else a fresh one.
void choose_code() {
  if (!first_round_done && practice_first_code[0] != '\0') {
    std::memcpy(round_code, practice_first_code, sizeof round_code);
  } else {
    make_code(host_entropy(), round_code);
  }
  first_round_done = true;
}

// A round of ten; false when the pupil pressed Escape in it.
bool run_round(bool mixed, practice_topic topic) {
  choose_code();
  round_start_level = levels.topics[topic].level;
  round_start(round, mixed, topic, round_code);
  practice_problem problem;
  while (round_next(round, levels, problem)) {
    // The generator makes only problems whose working fits the screen; one
    // that did not would end the round here rather than come back for ever.
    if (!work_out_problem(problem, problem_working)) break;
    if (!run_problem(problem)) return false;
  }
  show_summary();
  return wait_to_go_on();
}

// ---- The practice menu ----

constexpr int mixed_key = '7';
constexpr int level_key = '0';

void show_practice_menu() {
  clear_screen();
  put("れんしゅう\n\n");
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    put(" ");
    put_wide(t + 1);
    put("）%s", topic_name(topic));
    move_to(cursor_row(), 24);
    put_level(topic, levels.topics[static_cast<std::size_t>(t)].level);
    put("\n");
  }
  put(" ７）%s\n\n", mixed_review_name);
  put(" ０）はじめる レベル： ");
  if (start_choice == 0) {
    put("つづきから\n");
  } else {
    put_wide(start_choice);
    put("\n");
  }
  put("\n＞");
}

}  // namespace

std::int32_t practice_most_levels() {
  std::int32_t most = 1;
  for (int t = 0; t < practice_topic_count; ++t) {
    const std::int32_t n = topic_levels(static_cast<practice_topic>(t));
    if (n > most) most = n;
  }
  return most;
}

void run_practice() {
  start_choice = practice_start_level;
  read_own_levels();
  choose_levels();
  for (;;) {
    show_practice_menu();
    const int key = read_key();
    if (key == escape_key) return;
    if (key == level_key) {
      start_choice = start_choice >= practice_most_levels() ? 0 : start_choice + 1;
      choose_levels();
      continue;
    }
    if (key >= '1' && key < '1' + practice_topic_count) {
      run_round(false, static_cast<practice_topic>(key - '1'));
    } else if (key == mixed_key) {
      run_round(true, topic_lcm);
    }
  }
}

void run_practice_program() {
  // A fresh console, entry line and number slots, as the menu of seven starts.
  console_start();
  entry_reset();
  figures_reset();
  record_failure_told = false;
  first_round_done = false;
  run_practice();
  end_program(0);
}

}  // namespace sansu
