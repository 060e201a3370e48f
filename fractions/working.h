// What the fraction exercises share: a working, the figures of a problem
// and its steps worked out exactly before anything of it is drawn, with
// the place each is drawn at; and the routines that build and draw one.
#pragma once

#include <array>
#include <cstdint>

#include "figures/figures.h"

namespace sansu {

// What one figure of a working shows.
enum working_step : std::uint8_t {
  step_problem,             // the problem as typed
  step_common_denominator,  // the fractions over their common denominator
  step_borrow,              // a whole of the minuend taken into its fraction
  step_sum,                 // the sum or the difference, as it comes out
  step_carry,               // the improper part carried into the whole part
  step_reduce,              // the fraction in lowest terms
  step_whole,               // a fraction that equals a whole number, as that number
};

// The figures of a working in the order they are drawn, the problem first;
// each after the problem is one step, drawn after a "＝" two columns in
// front of its origin. At most: problem, common denominator, borrowing or
// sum, carry and reduction, with one to spare.
constexpr int working_capacity = 6;
struct working {
  std::array<figure_numbers, working_capacity> figures;
  std::array<working_step, working_capacity> steps;
  // The layout origin of each figure (origin_col, origin_row).
  std::array<std::int16_t, working_capacity> cols;
  std::array<std::int16_t, working_capacity> rows;
  int count;
};

// The layout origin figure `index` of the working is drawn at: its first
// column is col + 1, its rows row + 1 to row + 3.
void figure_origin(const working& w, int index, std::int16_t& col, std::int16_t& row);

// Appends a figure to be drawn at the origin (col, row) when it fits there
// (figure_fits); false, with nothing appended, when it does not or the
// working is full.
bool add_figure(working& w, const figure_numbers& figure, working_step step, std::int16_t col,
                std::int16_t row);

// Draws figure `index` at its origin, a step with its "＝" in front.
void draw_working_figure(const working& w, int index, bool minus);

}  // namespace sansu
