#include "fractions/working.h"

#include <cstddef>
#include <cstdint>

#include "figures/figures.h"
#include "shell/console/console.h"

namespace sansu {

void figure_origin(const working& w, int index, std::int16_t& col, std::int16_t& row) {
  col = w.cols[static_cast<std::size_t>(index)];
  row = w.rows[static_cast<std::size_t>(index)];
}

bool add_figure(working& w, const figure_numbers& figure, working_step step, std::int16_t col,
                std::int16_t row) {
  if (w.count == working_capacity || !figure_fits(figure, col)) return false;
  const auto i = static_cast<std::size_t>(w.count++);
  w.figures[i] = figure;
  w.steps[i] = step;
  w.cols[i] = col;
  w.rows[i] = row;
  return true;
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

void draw_working_figure(const working& w, int index, bool minus) {
  std::int16_t col = 0;
  figure_origin(w, index, col, origin_row);
  if (index > 0) {
    equals_step(static_cast<std::int16_t>(col - 2));
  } else {
    origin_col = col;
  }
  draw_figure(w.figures[static_cast<std::size_t>(index)], minus);
}

void show_pair_entry_screen(const exercise_info& exercise, const char* numerator_line,
                            const char* bar_front, const char* bar_between,
                            const char* denominator_line) {
  show_title(exercise);
  put("%s", numerator_line);
  draw_bars(bar_front, 4, bar_between, 4, "\n");
  put("%s", denominator_line);
  put("%s", exercise.prompt);
}

}  // namespace sansu
