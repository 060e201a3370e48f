#include <cstdint>

#include "figures/figures.h"
#include "fractions/fractions.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

namespace sansu {

const exercise_info reduce_exercise = {reduce_key, "４）約　　　分\n", " B C  ", 2, true};

namespace {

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

// Both terms fit a slot. The result's terms are no larger than the entry's.
bool entry_fits(const std::int32_t* numbers) {
  return figure_fits({figure_fraction, {0, numbers[0], numbers[1]}, {}}, fraction_col);
}

}  // namespace

void exercise_reduce() {
  std::int32_t numbers[2];
  for (;;) {
    show_entry_screen();
    if (read_entry(reduce_exercise, numbers) && entry_fits(numbers)) break;
    if (menu_asked) return;
  }
  std::int32_t denominator = numbers[0];
  std::int32_t numerator = numbers[1];
  std::int32_t whole = 0;

  set_wide_number(A1, whole);
  set_wide_number(B1, denominator);
  set_wide_number(C1, numerator);
  origin_col = fraction_col;
  origin_row = fraction_row;
  draw_fraction(A1, B1, C1);

  // A fraction that equals a whole number is shown as that number, before
  // any common divisor is looked at.
  if (numerator % denominator == 0) {
    whole = numerator / denominator;
    set_wide_number(A1, whole);
    equals_step(working_equals_col);
    draw_whole(A1);
  } else {
    const std::int32_t divisor = gcd(denominator, numerator);
    if (divisor <= 1) {
      origin_col = working_equals_col;
      move_to(origin_row + middle_row, origin_col + 1);
      put("約分できません\n");
    } else {
      denominator /= divisor;
      numerator /= divisor;
      set_wide_number(A1, whole);
      set_wide_number(B1, denominator);
      set_wide_number(C1, numerator);
      equals_step(working_equals_col);
      draw_fraction(A1, B1, C1);
    }
  }
  put("＞");
}

}  // namespace sansu
