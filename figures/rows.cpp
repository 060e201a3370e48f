#include "figures/rows.h"

#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "figures/figures.h"

namespace sansu {

namespace {

// The byte that graphic mode shows as one bar segment, and a fraction's bar.
constexpr int bar_segment = 149;
constexpr int bar_segments = bar_columns;

// While a figure is measured: the columns of the row written so far, and
// of the widest row.
bool measuring = false;
int row_columns = 0;
int widest_row = 0;
// While measuring: where the bars started, and how many there were.
int bar_starts[2];
int bars_met = 0;

// The columns of a text in a conversion at least `width` wide.
int text_columns(const char* text, int width) {
  if (text == nullptr) return 0;
  const int length = static_cast<int>(std::strlen(text));
  return length > width ? length : width;
}

void count(int columns) {
  row_columns += columns;
  if (row_columns > widest_row) widest_row = row_columns;
}

void put_segments(int segments) {
  // Any number of segments, a few at a time.
  char bytes[9];
  while (segments > 0) {
    const int n = segments < 8 ? segments : 8;
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<char>(bar_segment);
    bytes[n] = '\0';
    put("%s", bytes);
    segments -= n;
  }
}

}  // namespace

void row_start(int row) {
  if (measuring) {
    row_columns = 0;
  } else {
    move_to(origin_row + row, origin_col + 1);
  }
}

void row_put(const row_piece& piece, const char* first, const char* second) {
  if (measuring) {
    count(piece.columns + text_columns(first, piece.widths[0]) + text_columns(second, piece.widths[1]));
  } else {
    put(piece.format, first, second);
  }
}

void row_bar(bool line_feed) {
  if (measuring) {
    if (bars_met < 2) bar_starts[bars_met++] = row_columns;
    count(bar_segments);
  } else {
    draw_bars("", bar_segments, "", 0, line_feed ? "\n" : "");
  }
}

void draw_bars(const char* front, int first, const char* between, int second,
               const char* behind) {
  graphic_mode();
  put("%s", front);
  put_segments(first);
  put("%s", between);
  put_segments(second);
  put("%s", behind);
  kanji_mode();
}

void draw_figure(const figure_numbers& figure, bool minus) {
  const figure_operand& x = figure.first;
  const figure_operand& y = figure.second;
  set_wide_number(A1, static_cast<std::int32_t>(x.whole));
  set_wide_number(B1, static_cast<std::int32_t>(x.denominator));
  set_wide_number(C1, static_cast<std::int32_t>(x.numerator));
  switch (figure.kind) {
    case figure_fraction: draw_fraction(A1, B1, C1); return;
    case figure_whole: draw_whole(A1); return;
    case figure_pair:
    case figure_pair_one_whole: break;
  }
  set_wide_number(A2, static_cast<std::int32_t>(y.whole));
  set_wide_number(B2, static_cast<std::int32_t>(y.denominator));
  set_wide_number(C2, static_cast<std::int32_t>(y.numerator));
  if (figure.kind == figure_pair) {
    if (minus) {
      draw_pair_minus(A1, B1, C1, A2, B2, C2);
    } else {
      draw_pair_plus(A1, B1, C1, A2, B2, C2);
    }
  } else if (minus) {
    draw_pair_one_whole_minus(A1, B1, C1, A2, B2, C2);
  } else {
    draw_pair_one_whole_plus(A1, B1, C1, A2, B2, C2);
  }
}

namespace {

// The slots and what set_wide_number leaves behind, kept while a figure
// is measured: measuring changes nothing a drawing or a test sees.
struct slot_state {
  number_slot slots[6];
  char text[slot_cells];
  std::int16_t index;
  std::int16_t length;
};

void keep(slot_state& s) {
  number_slot* const live[6] = {&A1, &B1, &C1, &A2, &B2, &C2};
  for (int i = 0; i < 6; ++i) std::memcpy(s.slots[i], *live[i], sizeof(number_slot));
  std::memcpy(s.text, number_text, sizeof number_text);
  s.index = fill_index;
  s.length = fill_length;
}

void give_back(const slot_state& s) {
  number_slot* const live[6] = {&A1, &B1, &C1, &A2, &B2, &C2};
  for (int i = 0; i < 6; ++i) std::memcpy(*live[i], s.slots[i], sizeof(number_slot));
  std::memcpy(number_text, s.text, sizeof number_text);
  fill_index = s.index;
  fill_length = s.length;
}

// The columns of the figures measured lately, by their numbers: a figure
// is measured again and again (each step of a working when a problem is
// drawn, then when it is worked out for the screen, a round or a sheet),
// and its columns follow from its numbers alone. As many as a sheet's
// workings have.
struct measured_figure {
  figure_numbers figure;
  int columns;  // 0: none yet
};
constexpr int measured_slots = 2048;
measured_figure measured[measured_slots];

bool same_operand(const figure_operand& x, const figure_operand& y) {
  return x.whole == y.whole && x.denominator == y.denominator && x.numerator == y.numerator;
}

// A figure of one operand has no second.
bool same_figure(const figure_numbers& x, const figure_numbers& y) {
  const bool pair = x.kind == figure_pair || x.kind == figure_pair_one_whole;
  return x.kind == y.kind && same_operand(x.first, y.first) && (!pair || same_operand(x.second, y.second));
}

measured_figure& measured_slot(const figure_numbers& figure) {
  const bool pair = figure.kind == figure_pair || figure.kind == figure_pair_one_whole;
  std::uint64_t h = 0x9E3779B97F4A7C15u * (figure.kind + 1u);
  const std::int64_t numbers[6] = {figure.first.whole,  figure.first.denominator,  figure.first.numerator,
                                   pair ? figure.second.whole : 0, pair ? figure.second.denominator : 0,
                                   pair ? figure.second.numerator : 0};
  for (const std::int64_t x : numbers) {
    h ^= static_cast<std::uint64_t>(x);
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 29;
  }
  return measured[h % measured_slots];
}

// The figure drawn as draw_figure draws it, with every piece counted
// instead of written: its columns, and the bars met on the way. Both
// operators take the same columns.
int measure(const figure_numbers& figure) {
  slot_state kept;
  keep(kept);
  measuring = true;
  row_columns = 0;
  widest_row = 0;
  draw_figure(figure, false);
  measuring = false;
  give_back(kept);
  return widest_row;
}

}  // namespace

int figure_columns(const figure_numbers& figure) {
  measured_figure& known = measured_slot(figure);
  if (known.columns > 0 && same_figure(known.figure, figure)) return known.columns;
  known = {figure, measure(figure)};
  return known.columns;
}

int figure_bar_starts(const figure_numbers& figure, int (&starts)[2]) {
  bars_met = 0;
  measure(figure);
  for (int i = 0; i < bars_met; ++i) starts[i] = bar_starts[i];
  return bars_met;
}

}  // namespace sansu
