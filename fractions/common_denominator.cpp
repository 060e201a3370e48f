#include "fractions/common_denominator.h"

#include <cstdint>

#include "console/console.h"
#include "figures/figures.h"
#include "fractions/working.h"
#include "whole/lcm.h"

namespace sansu {

namespace {

// Both pairs stand from column 23, the problem on rows 9 to 11 and the
// fractions over the common denominator on the band below; the "＝" of
// that band in column 21.
constexpr std::int16_t pair_col = 22;
constexpr std::int16_t problem_row = 8;
// The sentence for equal denominators, from column 25.
constexpr std::int16_t sentence_col = 24;

}  // namespace

// Three blanks from the operator's column, then the word: in columns 40
// and 41 for the exercise's pairs. The "＋" has been sent already: both stay
// in the stream, the "と" covers it on the screen.
void write_and(const char* line_end) {
  constexpr int and_offset = 15;
  move_to(origin_row + middle_row, origin_col + and_offset);
  put("   と%s", line_end);
}

// The second pair is formed from numbers that fit a slot: its terms stay
// well inside 64 bits before they are checked.
bool work_out_common_denominator(std::int32_t first_denominator, std::int32_t first_numerator,
                                 std::int32_t second_denominator, std::int32_t second_numerator,
                                 working& w) {
  w.count = 0;
  const figure_numbers problem = {figure_pair,
                                  {0, first_denominator, first_numerator},
                                  {0, second_denominator, second_numerator}};
  if (!add_figure(w, problem, step_problem, pair_col, problem_row)) return false;
  if (first_denominator == second_denominator) return true;
  // Negative when it passes 2147483647.
  const std::int64_t common = lcm(first_denominator, second_denominator);
  if (common < 1) return false;
  const figure_numbers over_common = {
      figure_pair,
      {0, common, common / first_denominator * first_numerator},
      {0, common, common / second_denominator * std::int64_t{second_numerator}}};
  return add_figure(w, over_common, step_common_denominator, pair_col,
                    static_cast<std::int16_t>(problem_row + band_rows));
}

void draw_common_denominator_working(const working& w) {
  draw_working_figure(w, 0, false);
  write_and("");
  if (w.count > 1) {
    draw_working_figure(w, 1, false);
    write_and("\n");
    return;
  }
  origin_row = static_cast<std::int16_t>(origin_row + band_rows);
  write_and("\n");
  origin_col = sentence_col;
  move_to(origin_row + middle_row, origin_col + 1);
  put("分母が同じなので 前と変わりません\n");
}

}  // namespace sansu
