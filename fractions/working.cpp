/*
 * Stores the figures of a working with their origins and draws them from there later, so the
 * column tested by figure_fits is the one the figure is drawn at.
 */
#include "fractions/working.h"

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "figures/figures.h"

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

void draw_working_figure(const working& w, int index, bool minus) {
  std::int16_t col = 0;
  // The row goes straight into the global origin_row, which equals_step reads. Given col - 2,
  // equals_step leaves origin_col at col again.
  figure_origin(w, index, col, origin_row);
  if (index > 0) {
    equals_step(static_cast<std::int16_t>(col - 2));
  } else {
    origin_col = col;
  }
  draw_figure(w.figures[static_cast<std::size_t>(index)], minus);
}

}  // namespace sansu
