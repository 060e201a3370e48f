#include "fractions/reduce.h"

#include <cstdint>

#include "console/console.h"
#include "figures/figures.h"
#include "fractions/working.h"
#include "whole/gcd.h"

namespace sansu {

namespace {

// The entered fraction stands from column 21 on rows 11 to 13; its result
// after the "＝" of column 39 on the same band.
constexpr std::int16_t fraction_col = 20;
constexpr std::int16_t fraction_row = 10;

}  // namespace

// The result's terms are no larger than the entry's, so only a fraction
// too wide for the screen is refused.
bool work_out_reduce(std::int32_t denominator, std::int32_t numerator, working& w) {
  w.count = 0;
  if (!add_figure(w, {figure_fraction, {0, denominator, numerator}, {}}, step_problem,
                  fraction_col, fraction_row)) {
    return false;
  }
  // A fraction that equals a whole number is shown as that number, before
  // any common divisor is looked at.
  if (numerator % denominator == 0) {
    return add_figure(w, {figure_whole, {numerator / denominator, denominator, 0}, {}}, step_whole,
                      working_figure_col, fraction_row);
  }
  const std::int32_t divisor = gcd(denominator, numerator);
  if (divisor <= 1) return true;
  return add_figure(w, {figure_fraction, {0, denominator / divisor, numerator / divisor}, {}},
                    step_reduce, working_figure_col, fraction_row);
}

void draw_reduce_working(const working& w) {
  draw_working_figure(w, 0, false);
  if (w.count > 1) {
    for (int i = 1; i < w.count; ++i) draw_working_figure(w, i, false);
    return;
  }
  origin_col = working_equals_col;
  move_to(origin_row + middle_row, origin_col + 1);
  put("約分できません\n");
}

}  // namespace sansu
