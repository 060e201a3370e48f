#include "fractions/reduce.h"

#include <cstdint>

#include "console/console.h"
#include "figures/figures.h"
#include "fractions/working.h"
#include "whole/gcd.h"

namespace sansu {

const exercise_info reduce_exercise = {reduce_key, "４）約　　　分\n", " B C  "};

namespace {

constexpr entry_rule reduce_entry = {2, true};

// The entered fraction stands from column 21 on rows 11 to 13; its result
// after the "＝" of column 39 on the same band.
constexpr std::int16_t fraction_col = 20;
constexpr std::int16_t fraction_row = 10;

// Title, the entry figure (C over a bar of four segments over B) and the
// prompt, which asks for the denominator first.
void show_entry_screen() {
  show_title(reduce_exercise);
  put("  C\n");
  draw_bars("", 4, "", 0, "\n");
  put("  B\n");
  put("%s", reduce_exercise.prompt);
}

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
    draw_working_figure(w, 1, false);
    return;
  }
  origin_col = working_equals_col;
  move_to(origin_row + middle_row, origin_col + 1);
  put("約分できません\n");
}

bool exercise_reduce() {
  std::int32_t numbers[2];
  working w;
  for (;;) {
    show_entry_screen();
    const entry_result entry = read_entry(reduce_entry, numbers);
    if (entry == entry_left) return false;
    if (entry == entry_taken && work_out_reduce(numbers[0], numbers[1], w)) break;
  }
  draw_reduce_working(w);
  put("＞");
  return true;
}

}  // namespace sansu
