#include "practice/typed_answer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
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

void draw_answer_text() {
  typed_answer t;
  if (!read_typed(answer_line, answer_length, answer_shape, t)) t = {};
  draw_answer(t);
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

void place_answer(answer_form form, std::int16_t row, std::int16_t col) {
  answer_shape = form;
  answer_row = row;
  answer_col = col;
}

std::string_view typed_line() { return {answer_line, static_cast<std::size_t>(answer_length)}; }

// Reads the answer into answer_line with the console's line editor. Keys
// typed one at a time are drawn into the figure as they come, and only
// what still reads as the start of an answer of the form is kept;
// keep_text starts from the text typed last, to be mended. A pipe's line
// is read whole, then drawn.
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
    if (key.length == 2 && key.text[0] == '\x81' && key.text[1] == '\x5e') {
      key = {'/', {'/', 0}, 1};  // "／" typed full width
    }
    const bool one_byte = key.length == 1 || key.code == backspace_key ||
                          key.code == rubout_key || key.code == erase_line_key;
    const line_event event = one_byte ? line_edit_key(line, key) : line_event_none;
    if (event == line_event_escaped) return answer_left;
    if (event == line_event_entered) break;
    typed_answer t;
    if (event == line_event_added && !read_typed(answer_line, line.length, answer_shape, t)) {
      line_edit_drop_last(line);
    }
    answer_length = line.length;
    draw_answer_text();
  }
  answer_length = line.length;
  discard_input();
  return answer_given;
}

}  // namespace sansu
