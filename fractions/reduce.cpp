#include <cstdint>

#include "figures/figures.h"
#include "fractions/fractions.h"
#include "fractions/working.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

namespace sansu {

namespace {

constexpr int exercise = 4;

// Title, the entry figure (C over a bar of four segments over B) and the
// prompt, which asks for the denominator first.
void show_entry_screen() {
  clear_screen();
  put("４）約　　　分\n");
  put("  C\n");
  put("\x1b)3");
  put("%c%c%c%c\n", bar_segment, bar_segment, bar_segment, bar_segment);
  put("\x1b)0");
  put("  B\n");
  put("%s", entry_prompt(exercise));
}

}  // namespace

void exercise_reduce() {
  std::int32_t numbers[2];
  do {
    show_entry_screen();
  } while (!read_entry(exercise, numbers) || !fits_slot(numbers[0]) || !fits_slot(numbers[1]));
  std::int32_t denominator = numbers[0];
  std::int32_t numerator = numbers[1];
  std::int32_t whole = 0;

  set_wide_number(A1, whole);
  set_wide_number(B1, denominator);
  set_wide_number(C1, numerator);
  origin_col = 20;
  origin_row = 10;
  draw_fraction(A1, B1, C1);

  // A fraction that equals a whole number is shown as that number, before
  // any common divisor is looked at.
  if (numerator % denominator == 0) {
    whole = numerator / denominator;
    set_wide_number(A1, whole);
    equals_step(38);
    draw_whole(A1);
  } else {
    const std::int32_t divisor = gcd(denominator, numerator);
    if (divisor <= 1) {
      origin_col = 38;
      put("\x1b[%d;%dH", origin_row + 2, origin_col + 1);
      put("約分できません\n");
    } else {
      denominator /= divisor;
      numerator /= divisor;
      set_wide_number(A1, whole);
      set_wide_number(B1, denominator);
      set_wide_number(C1, numerator);
      equals_step(38);
      draw_fraction(A1, B1, C1);
    }
  }
  put("＞");
}

}  // namespace sansu
