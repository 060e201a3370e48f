#include <cstdint>

#include "figures/figures.h"
#include "fractions/fractions.h"
#include "fractions/working.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

namespace sansu {

namespace {

constexpr int exercise = 5;

// The typed numbers, B1 C1 B2 C2.
enum fraction_index { first_denominator, first_numerator, second_denominator, second_numerator };

// Every typed number fits a slot, and so do the common denominator and the
// scaled numerators when the denominators differ.
bool entry_fits(const std::int32_t* numbers) {
  for (int i = first_denominator; i <= second_numerator; ++i) {
    if (!fits_slot(numbers[i])) return false;
  }
  if (numbers[first_denominator] == numbers[second_denominator]) return true;
  const std::int64_t common = exact_lcm(numbers[first_denominator], numbers[second_denominator]);
  return fits_slot(common) &&
         fits_slot(common / numbers[first_denominator] * numbers[first_numerator]) &&
         fits_slot(common / numbers[second_denominator] * numbers[second_numerator]);
}

void fill_slots(const std::int32_t* numbers) {
  set_wide_number(A1, 0);
  set_wide_number(B1, numbers[first_denominator]);
  set_wide_number(C1, numbers[first_numerator]);
  set_wide_number(A2, 0);
  set_wide_number(B2, numbers[second_denominator]);
  set_wide_number(C2, numbers[second_numerator]);
}

// "と" over the "＋" of the figure on the current band.
void write_and(const char* line_end) {
  put("\x1b[%d;%dH", origin_row + 2, origin_col + 15);
  put("   と%s", line_end);
}

}  // namespace

void exercise_common_denominator() {
  std::int32_t numbers[4];
  do {
    show_pair_entry_screen(exercise, "５）通　　　分\n", " C1    C2\n", "", "  ",
                           " B1    B2\n");
  } while (!read_entry(exercise, numbers) || !entry_fits(numbers));

  fill_slots(numbers);
  origin_col = 22;
  origin_row = 8;
  draw_pair_plus(A1, B1, C1, A2, B2, C2);
  write_and("");
  origin_row = static_cast<std::int16_t>(origin_row + 4);

  const bool denominators_differ = numbers[first_denominator] != numbers[second_denominator];
  if (denominators_differ) {
    const std::int32_t common = lcm(numbers[first_denominator], numbers[second_denominator]);
    numbers[first_numerator] = common / numbers[first_denominator] * numbers[first_numerator];
    numbers[second_numerator] =
        common / numbers[second_denominator] * numbers[second_numerator];
    numbers[first_denominator] = common;
    numbers[second_denominator] = common;
    fill_slots(numbers);
    equals_step(20);
    draw_pair_plus(A1, B1, C1, A2, B2, C2);
  }
  write_and("\n");
  if (!denominators_differ) {
    origin_col = 24;
    put("\x1b[%d;%dH", origin_row + 2, origin_col + 1);
    put("分母が同じなので 前と変わりません\n");
  }
  put("＞");
}

}  // namespace sansu
