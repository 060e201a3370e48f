#include "practice/typed_answer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/geometry.h"
#include "console/host.h"
#include "console/keys.h"
#include "console/screen.h"
#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "practice/answers.h"
#include "practice/steps.h"

namespace sansu {

// Blanks over what stood there, at most a row's.
void put_blanks(int count) {
  static const char blanks[screen_columns + 1] =
      "                                                                                ";
  if (count < 0) count = 0;
  if (count > screen_columns) count = screen_columns;
  put("%s", blanks + screen_columns - count);
}

namespace {

constexpr int answer_size = 40;
char answer_line[answer_size];
int answer_length = 0;

// What the typed text holds so far: up to four numbers, each digits, maybe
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
constexpr int most_groups = 4;
struct typed_answer {
  typed_group groups[most_groups];
  int count;
  bool space_behind;  // a space ends the text: the next number comes
};

// The figures a typed line is drawn as: an answer of a form, or a step of
// a sum or a difference, which may be a pair of numbers with their whole
// parts (1 5/6 2 4/6) or one number.
enum typed_shape : std::uint8_t { shape_whole, shape_number, shape_two_fractions, shape_step_pair };

// The groups before the last that are fractions.
int fractions_before(const typed_answer& t) {
  int n = 0;
  for (int i = 0; i + 1 < t.count; ++i) n += t.groups[i].slash ? 1 : 0;
  return n;
}

// Whether a space may end the last group: it parts two numbers of the
// shape (or a whole part from its fraction).
bool space_fits(const typed_answer& t, typed_shape shape) {
  const typed_group& g = t.groups[t.count - 1];
  switch (shape) {
    case shape_whole: return false;
    case shape_number: return t.count == 1 && !g.slash;
    case shape_two_fractions: return t.count == 1 && g.slash && g.after.any;
    case shape_step_pair: {
      if (t.count == most_groups) return false;
      if (g.slash) return g.after.any && fractions_before(t) == 0;
      // A whole part: not behind another, and its fraction to come.
      const bool after_whole = t.count >= 2 && !t.groups[t.count - 2].slash;
      return !after_whole;
    }
  }
  return false;
}

// Reads the text as the start of a line of the shape: a whole number; a
// fraction; a whole number, a space and a fraction; two fractions; or for
// a step two such numbers. False as soon as it can be none of these.
bool read_typed(const char* text, int length, typed_shape shape, typed_answer& t) {
  t = {};
  const int groups = shape == shape_step_pair ? most_groups : 2;
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    typed_group* g = t.count > 0 ? &t.groups[t.count - 1] : nullptr;
    if (c >= '0' && c <= '9') {
      if (g == nullptr || t.space_behind) {
        if (t.count == groups) return false;
        g = &t.groups[t.count++];
        t.space_behind = false;
      }
      typed_number& n = g->slash ? g->after : g->before;
      if (n.digits == answer_digits) return false;
      n.value = n.value * 10 + (c - '0');
      n.any = true;
      ++n.digits;
    } else if (c == '/') {
      if (g == nullptr || t.space_behind || g->slash || shape == shape_whole) return false;
      if (shape == shape_step_pair && fractions_before(t) == 2) return false;
      g->slash = true;
    } else if (c == ' ') {
      if (g == nullptr || t.space_behind || !space_fits(t, shape)) return false;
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
typed_shape answer_shape = shape_whole;
bool answer_minus = false;
// Where the line that the text is no answer goes, the how-to rows below it.
int help_row = not_an_answer_row;
// A text marked 「← ここ」 while it stands as it was marked.
char marked_line[answer_size];
int marked_length = -1;

// The columns a typed number takes in its field: "%4s" of its full-width
// digits, two columns each.
int typed_columns(const typed_number& n) {
  if (!n.any) return 4;
  int digits = 1;
  for (std::int32_t rest = n.value / 10; rest != 0; rest /= 10) ++digits;
  return digits * 2 > 4 ? digits * 2 : 4;
}

// A typed step as at most two numbers, each a whole part, a fraction, or
// both: a group with "/" is a fraction; the one being typed (no "/", no
// space behind) the numerator of a fraction behind a whole part, else a
// whole part.
struct typed_operand {
  const typed_number* whole;
  const typed_group* fraction;
};

int operands_of(const typed_answer& t, typed_operand (&ops)[2]) {
  ops[0] = {};
  ops[1] = {};
  int n = 0;
  for (int i = 0; i < t.count; ++i) {
    const typed_group& g = t.groups[i];
    if (n == 0) n = 1;
    typed_operand* op = &ops[n - 1];
    const bool pending = i == t.count - 1 && !g.slash && !t.space_behind;
    if (g.slash || (pending && op->whole != nullptr && op->fraction == nullptr)) {
      if (op->fraction != nullptr) {
        if (n == 2) break;
        op = &ops[n++];
      }
      op->fraction = &g;
    } else {
      if (op->whole != nullptr || op->fraction != nullptr) {
        if (n == 2) break;
        op = &ops[n++];
      }
      op->whole = &g.before;
    }
  }
  return n;
}

// A whole part's slot: as typed, or 0 (drawn as nothing) for none.
void set_whole(number_slot& slot, const typed_number* whole) {
  if (whole != nullptr) {
    set_typed(slot, *whole);
  } else {
    set_wide_number(slot, 0);
  }
}

// A step's pair as typed: its two numbers with the operator between; the
// cursor behind the number being typed. False while only one number is.
bool draw_step_pair(const typed_answer& t) {
  typed_operand ops[2];
  const int n = operands_of(t, ops);
  const bool second = n == 2 || (t.space_behind && ops[0].fraction != nullptr);
  if (!second || ops[0].fraction == nullptr) return false;
  const typed_group empty{};
  const typed_group& f1 = *ops[0].fraction;
  const typed_group& f2 = ops[1].fraction != nullptr ? *ops[1].fraction : empty;
  set_whole(A1, ops[0].whole);
  set_typed(C1, f1.before);
  set_typed(B1, f1.after);
  set_whole(A2, ops[1].whole);
  set_typed(C2, f2.before);
  set_typed(B2, f2.after);
  if (answer_minus) {
    draw_pair_minus(A1, B1, C1, A2, B2, C2);
  } else {
    draw_pair_plus(A1, B1, C1, A2, B2, C2);
  }
  // The middle row: the first whole part's field, the bar, the operator.
  const int first_whole = ops[0].whole != nullptr && ops[0].whole->value != 0 ? 2 + typed_columns(*ops[0].whole) : 6;
  const int second_whole_field = answer_col + 1 + first_whole + 6 + 6;
  int row = answer_row + middle_row;
  int column = second_whole_field + 4;
  if (ops[1].fraction != nullptr) {
    const bool below = f2.slash;
    row = answer_row + (below ? denominator_row : numerator_row);
    const int field = answer_col + 8 + typed_columns(below ? f1.after : f1.before) + 13;
    column = field + typed_columns(below ? f2.after : f2.before);
  } else if (ops[1].whole != nullptr) {
    column = second_whole_field + typed_columns(*ops[1].whole);
  }
  move_to(row, column);
  return true;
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
  if (answer_shape == shape_step_pair && draw_step_pair(t)) return;
  if (answer_shape == shape_two_fractions) {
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

bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Whether the "no answer" line stands on the screen, and whether for the
// text as it stands, to go when the text reads again, or for a line given
// with Enter, to stay while it is mended.
bool not_an_answer_shown = false;
bool shown_for_text = false;

void put_row(int row, const char* text) {
  move_to(row, 1);
  put("%s", text);
  put_blanks(screen_columns - cursor_column());
}

// The text as typed, after the "＝": each ASCII character in its full-width
// form, a two-byte character as it is.
void draw_raw_text() {
  for (int r = 1; r <= 3; ++r) {
    move_to(answer_row + r, answer_col + 1);
    put_blanks(screen_columns - 1 - answer_col);
  }
  move_to(answer_row + middle_row, answer_col + 2);
  char shown[2 * answer_size + 1];
  int at = 0;
  // A byte of code page 932 is a column: the text stops at the screen's edge.
  const int room = screen_columns - cursor_column() - 1;
  for (int i = 0; i < answer_length && at + 2 <= room; ++i) {
    const auto c = static_cast<unsigned char>(answer_line[i]);
    if (lead_byte(c) && i + 1 < answer_length) {
      shown[at++] = answer_line[i];
      shown[at++] = answer_line[++i];
    } else {
      const std::uint16_t wide = c >= 0x20 && c < 0x7F ? to_fullwidth(c) : to_fullwidth('?');
      shown[at++] = static_cast<char>(wide >> 8);
      shown[at++] = static_cast<char>(wide & 0xFF);
    }
  }
  shown[at] = '\0';
  put("%s", shown);
}

// 「← ここ」 two columns behind the figure of the marked text, while the
// text is still that one.
void draw_mark() {
  if (marked_length != answer_length) return;
  for (int i = 0; i < answer_length; ++i) {
    if (marked_line[i] != answer_line[i]) return;
  }
  practice_answer typed;
  if (!parse_step(std::string_view(answer_line, static_cast<std::size_t>(answer_length)), typed)) return;
  const figure_numbers figure = typed_figure(typed);
  constexpr int mark_columns = 7;
  int column = answer_col + figure_columns(figure) + 3;
  if (column > screen_columns - mark_columns + 1) column = screen_columns - mark_columns + 1;
  const int x = cursor_column();
  const int y = cursor_row();
  move_to(answer_row + middle_row, column);
  put("← ここ");
  move_to(y, x);
}

void draw_answer_text() {
  typed_answer t;
  const bool reads = read_typed(answer_line, answer_length, answer_shape, t);
  if (reads && not_an_answer_shown && shown_for_text) {
    put_row(help_row, "");
    not_an_answer_shown = false;
  }
  if (!reads && !not_an_answer_shown) {
    show_not_an_answer();
    shown_for_text = true;
  }
  if (reads) {
    draw_answer(t);
  } else {
    draw_raw_text();
  }
  draw_mark();
}

// Whether the line's text reads as the start of an answer.
bool line_reads(const line_edit& line) {
  typed_answer t;
  return read_typed(answer_line, line.length, answer_shape, t);
}

// A key the line editor took into the answer. A space is kept only where it
// parts two numbers of the answer; a "/" behind such a space takes its place
// (3 /4 reads as 3/4). Any other key stays, though it leaves no answer: the
// text then shows as typed, and says so, until it is mended.
void settle_added_key(line_edit& line, const typed_key& key, bool read_before) {
  if (!read_before || line_reads(line)) return;
  if (key.length == 1 && key.code == ' ') {
    line_edit_drop_last(line);
    return;
  }
  if (key.length == 1 && key.code == '/' && line.length >= 2 && answer_line[line.length - 2] == ' ') {
    line_edit_drop_last(line);
    line_edit_drop_last(line);
    line_edit_key(line, key);
    if (line_reads(line)) return;
    line_edit_drop_last(line);
    const typed_key space = {' ', {' ', 0}, 1};
    line_edit_key(line, space);
    line_edit_key(line, key);
  }
}

// The keys an input method types for "/": the full-width solidus, the
// katakana middle dot (where the "/" key is) and its half-width form.
bool slash_key(const typed_key& key) {
  if (key.length == 2 && key.text[0] == '\x81') return key.text[1] == '\x5e' || key.text[1] == '\x45';
  return key.length == 1 && static_cast<unsigned char>(key.text[0]) == 0xA5;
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

}  // namespace

void show_how_to_answer() {
  const int x = cursor_column();
  const int y = cursor_row();
  const int row = help_row + 1;
  switch (answer_shape) {
    case shape_whole:
      put_row(row, "こたえの 入れ方： 数を １つ 入れて、Enter を おします。");
      put_row(row + 1, "");
      break;
    case shape_two_fractions:
      put_row(row, "こたえの 入れ方： ２つの 分数を スペースで 分けます（３／６ ４／６）。");
      put_row(row + 1, "                  分数は 分子、／、分母の じゅんです。");
      break;
    case shape_number:
      put_row(row, "こたえの 入れ方： 分数は 分子、／、分母の じゅんです（７／６）。");
      put_row(row + 1, "                  帯分数は 整数、スペース、分数です（４ １／６）。");
      break;
    case shape_step_pair:
      put_row(row, "式の 入れ方： ２つの 数は スペースで 分けます（１ ５／６ ２ ４／６）。");
      put_row(row + 1, "              分数は 分子、／、分母。帯分数は 整数、スペース、分数。");
      break;
  }
  move_to(y, x);
}

void show_not_an_answer() {
  const int x = cursor_column();
  const int y = cursor_row();
  put_row(help_row, "こたえの 形に なって いません。下の 入れ方を 見て、なおしましょう。");
  not_an_answer_shown = true;
  shown_for_text = false;
  show_how_to_answer();
  move_to(y, x);
}

void set_answer_help_row(int row) { help_row = row; }

void mark_answer() {
  marked_length = answer_length;
  for (int i = 0; i < answer_length; ++i) marked_line[i] = answer_line[i];
  draw_mark();
}

void place_answer(answer_form form, std::int16_t row, std::int16_t col) {
  not_an_answer_shown = false;
  switch (form) {
    case form_whole: answer_shape = shape_whole; break;
    case form_number: answer_shape = shape_number; break;
    case form_two_fractions: answer_shape = shape_two_fractions; break;
  }
  help_row = not_an_answer_row;
  marked_length = -1;
  answer_row = row;
  answer_col = col;
}

void place_step_pair(bool minus, std::int16_t row, std::int16_t col) {
  not_an_answer_shown = false;
  answer_shape = shape_step_pair;
  answer_minus = minus;
  help_row = not_an_answer_row;
  marked_length = -1;
  answer_row = row;
  answer_col = col;
}

std::string_view typed_line() { return {answer_line, static_cast<std::size_t>(answer_length)}; }

namespace {

// The hint key: "?", typed full width by an input method too.
bool hint_key(const typed_key& key) {
  return (key.length == 1 && key.code == '?') ||
         (key.length == 2 && key.text[0] == '\x81' && key.text[1] == '\x48');
}

}  // namespace

// Reads the answer into answer_line. Keys typed one at a time are drawn
// into the figure as they come: Backspace takes back one, Ctrl-U all,
// Escape leaves; keep_text starts from the text typed last, to be mended.
// A pipe's line is read whole, then drawn.
answer_end read_answer(answer_start start, bool hints) {
  // A pipe's next line takes the place of the text kept; until it comes,
  // the text stands as it was.
  if (start == start_empty) answer_length = 0;
  answer_line[answer_length] = '\0';
  origin_row = answer_row;
  equals_step(static_cast<std::int16_t>(answer_col - 2));
  draw_answer_text();
  if (!host_keys_typed()) {
    const line_end end =
        read_piped_line(answer_line, answer_size, piped_at_return_or_line_feed, answer_length);
    if (end == line_end_of_input) end_program(0);  // the input has ended
    if (end == line_escape) return answer_left;
    tidy_piped_line();
    if (hints && (typed_line() == "?" || typed_line() == "\x81\x48")) {
      answer_length = 0;
      answer_line[0] = '\0';
      draw_answer_text();
      return answer_hint;
    }
    draw_answer_text();
    discard_input();
    return answer_given;
  }
  line_edit line;
  line_edit_begin(line, answer_line, answer_size, answer_length);
  bool retyped = start == start_retyped;
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) end_program(0);  // the input has ended
    if (hints && hint_key(key)) {
      answer_length = line.length;
      return answer_hint;
    }
    if (slash_key(key)) key = {'/', {'/', 0}, 1};
    // The first key of text after a missed answer begins a new one.
    if (retyped && key.length > 0 && key.code >= 0x20 && key.code != rubout_key) {
      line_edit_key(line, {erase_line_key, {}, 0});
    }
    const bool read_before = line_reads(line);
    const line_event event = line_edit_key(line, key);
    if (event != line_event_none) retyped = false;
    if (event == line_event_escaped) return answer_left;
    if (event == line_event_entered) break;
    if (event == line_event_added) settle_added_key(line, key, read_before);
    answer_length = line.length;
    draw_answer_text();
  }
  answer_length = line.length;
  discard_input();
  return answer_given;
}

}  // namespace sansu
