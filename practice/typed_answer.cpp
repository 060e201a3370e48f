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

// Reads the text as the start of an answer of the form: a whole number; a
// fraction; a whole number, a space and a fraction; or two fractions.
// False as soon as it can be none of these.
bool read_typed(const char* text, int length, answer_form form, typed_answer& t) {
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
      if (g == nullptr || t.space_behind || g->slash || form == form_whole) return false;
      g->slash = true;
    } else if (c == ' ') {
      if (g == nullptr || t.space_behind || t.count == 2) return false;
      const bool whole_first = form == form_number && !g->slash;
      const bool fraction_first = form == form_two_fractions && g->slash && g->after.any;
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
answer_form answer_shape = form_whole;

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
  if (answer_shape == form_two_fractions) {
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

void draw_answer_text() {
  typed_answer t;
  const bool reads = read_typed(answer_line, answer_length, answer_shape, t);
  if (reads && not_an_answer_shown && shown_for_text) {
    put_row(not_an_answer_row, "");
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
  switch (answer_shape) {
    case form_whole:
      put_row(how_to_row, "こたえの 入れ方： 数を １つ 入れて、Enter を おします。");
      put_row(how_to_row + 1, "");
      break;
    case form_two_fractions:
      put_row(how_to_row, "こたえの 入れ方： ２つの 分数を スペースで 分けます（３／６ ４／６）。");
      put_row(how_to_row + 1, "                  分数は 分子、／、分母の じゅんです。");
      break;
    case form_number:
      put_row(how_to_row, "こたえの 入れ方： 分数は 分子、／、分母の じゅんです（７／６）。");
      put_row(how_to_row + 1, "                  帯分数は 整数、スペース、分数です（４ １／６）。");
      break;
  }
  move_to(y, x);
}

void show_not_an_answer() {
  const int x = cursor_column();
  const int y = cursor_row();
  put_row(not_an_answer_row, "こたえの 形に なって いません。下の 入れ方を 見て、なおしましょう。");
  not_an_answer_shown = true;
  shown_for_text = false;
  show_how_to_answer();
  move_to(y, x);
}

void place_answer(answer_form form, std::int16_t row, std::int16_t col) {
  not_an_answer_shown = false;
  answer_shape = form;
  answer_row = row;
  answer_col = col;
}

std::string_view typed_line() { return {answer_line, static_cast<std::size_t>(answer_length)}; }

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
  if (!host_keys_typed()) {
    const line_end end =
        read_piped_line(answer_line, answer_size, piped_at_return_or_line_feed, answer_length);
    if (end == line_end_of_input) end_program(0);  // the input has ended
    if (end == line_escape) return answer_left;
    tidy_piped_line();
    draw_answer_text();
    discard_input();
    return answer_given;
  }
  line_edit line;
  line_edit_begin(line, answer_line, answer_size, answer_length);
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) end_program(0);  // the input has ended
    if (slash_key(key)) key = {'/', {'/', 0}, 1};
    const bool read_before = line_reads(line);
    const line_event event = line_edit_key(line, key);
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
