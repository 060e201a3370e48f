#include "fractions/working.h"

#include <cstdint>

#include "figures/figures.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

namespace sansu {

namespace {

// Every "＝" of a working stands in column 39; its figure starts in 41.
constexpr std::int16_t working_equals_col = 38;

void fill_all_slots(const std::int32_t* numbers) {
  set_wide_number(A1, numbers[a1]);
  set_wide_number(B1, numbers[b1]);
  set_wide_number(C1, numbers[c1]);
  set_wide_number(A2, numbers[a2]);
  set_wide_number(B2, numbers[b2]);
  set_wide_number(C2, numbers[c2]);
}

void fill_result_slots(std::int32_t whole, std::int32_t denominator, std::int32_t numerator) {
  set_wide_number(A1, whole);
  set_wide_number(B1, denominator);
  set_wide_number(C1, numerator);
}

void draw_two_fractions(bool subtract) {
  if (subtract) {
    draw_pair_minus(A1, B1, C1, A2, B2, C2);
  } else {
    draw_pair_plus(A1, B1, C1, A2, B2, C2);
  }
}

// The problem as typed: a whole number (numerator 0) stands alone.
void draw_problem(const std::int32_t* numbers, bool subtract) {
  if (numbers[c1] != 0 && numbers[c2] != 0) {
    draw_two_fractions(subtract);
  } else if (subtract) {
    draw_pair_one_whole_minus(A1, B1, C1, A2, B2, C2);
  } else {
    draw_pair_one_whole_plus(A1, B1, C1, A2, B2, C2);
  }
}

// Prints the "＝" of the next step on its band: the first step after the
// problem stands beside it, every later one on the band four rows lower.
void begin_step(bool& beside_problem) {
  if (!beside_problem) origin_row = static_cast<std::int16_t>(origin_row + 4);
  beside_problem = false;
  equals_step(working_equals_col);
}

// How many wholes the first operand must give up so that its numerator
// reaches the second one's (denominator at least 1, so this always ends).
std::int64_t wholes_to_borrow(std::int64_t numerator1, std::int64_t numerator2,
                              std::int64_t denominator) {
  return (numerator2 - numerator1 + denominator - 1) / denominator;
}

// The result in slots A1, B1, C1: a whole number when its numerator is 0
// (then true: nothing follows it), else a fraction.
bool draw_result(std::int32_t numerator) {
  if (numerator == 0) {
    draw_whole(A1);
    return true;
  }
  draw_fraction(A1, B1, C1);
  return false;
}

std::int64_t exact_gcd(std::int64_t x, std::int64_t y) {
  while (y != 0) {
    const std::int64_t rest = x % y;
    x = y;
    y = rest;
  }
  return x;
}

}  // namespace

void show_pair_entry_screen(int exercise, const char* title, const char* numerator_line,
                            const char* bar_front, const char* bar_between,
                            const char* denominator_line) {
  clear_screen();
  put("%s", title);
  put("%s", numerator_line);
  put("\x1b)3");
  put("%s%c%c%c%c%s%c%c%c%c\n", bar_front, bar_segment, bar_segment, bar_segment,
      bar_segment, bar_between, bar_segment, bar_segment, bar_segment, bar_segment);
  put("\x1b)0");
  put("%s", denominator_line);
  put("%s", entry_prompt(exercise));
}

bool fits_slot(std::int64_t value) {
  return value >= smallest_shown && value <= largest_shown;
}

std::int64_t exact_lcm(std::int64_t x, std::int64_t y) { return x / exact_gcd(x, y) * y; }

bool mixed_working_fits(const std::int32_t* numbers, bool subtract) {
  std::int64_t whole1 = numbers[a1];
  std::int64_t denominator1 = numbers[b1];
  std::int64_t numerator1 = numbers[c1];
  const std::int64_t whole2 = numbers[a2];
  std::int64_t denominator2 = numbers[b2];
  std::int64_t numerator2 = numbers[c2];
  // The working is defined for whole parts and numerators of at least 0
  // and denominators of at least 1 only.
  if (whole1 < 0 || numerator1 < 0 || whole2 < 0 || numerator2 < 0 || denominator1 < 1 ||
      denominator2 < 1) {
    return false;
  }
  for (int i = a1; i <= c2; ++i) {
    if (!fits_slot(numbers[i])) return false;
  }
  if (denominator1 != denominator2) {
    const std::int64_t common = exact_lcm(denominator1, denominator2);
    numerator1 = common / denominator1 * numerator1;
    numerator2 = common / denominator2 * numerator2;
    denominator1 = common;
    denominator2 = common;
    if (!fits_slot(common) || !fits_slot(numerator1) || !fits_slot(numerator2)) return false;
  }
  if (subtract && numerator1 < numerator2) {
    const std::int64_t wholes = wholes_to_borrow(numerator1, numerator2, denominator1);
    whole1 -= wholes;
    numerator1 += wholes * denominator1;
    if (!fits_slot(whole1) || !fits_slot(numerator1)) return false;
  }
  std::int64_t whole = subtract ? whole1 - whole2 : whole1 + whole2;
  const std::int64_t numerator = subtract ? numerator1 - numerator2 : numerator1 + numerator2;
  if (!fits_slot(whole) || !fits_slot(numerator)) return false;
  if (numerator != 0 && numerator >= denominator1) {
    whole += numerator / denominator1;
    if (!fits_slot(whole)) return false;
  }
  // The remainder of the carry and the reduced terms are smaller than
  // numbers already checked.
  return true;
}

void work_mixed(std::int32_t* numbers, bool subtract) {
  fill_all_slots(numbers);
  origin_col = 6;
  origin_row = 7;
  draw_problem(numbers, subtract);
  bool beside_problem = true;

  // Common denominator. A whole number has taken the other denominator, so
  // this step always shows two fractions.
  if (numbers[b1] != numbers[b2]) {
    const std::int32_t common = lcm(numbers[b1], numbers[b2]);
    numbers[c1] = common / numbers[b1] * numbers[c1];
    numbers[c2] = common / numbers[b2] * numbers[c2];
    numbers[b1] = common;
    numbers[b2] = common;
    fill_all_slots(numbers);
    begin_step(beside_problem);
    draw_two_fractions(subtract);
  }

  // Borrowing: the minuend gives up as many wholes as its numerator needs
  // to reach the subtrahend's.
  if (subtract && numbers[c1] < numbers[c2]) {
    const auto wholes =
        static_cast<std::int32_t>(wholes_to_borrow(numbers[c1], numbers[c2], numbers[b1]));
    numbers[a1] -= wholes;
    numbers[c1] += wholes * numbers[b1];
    set_wide_number(A1, numbers[a1]);
    set_wide_number(C1, numbers[c1]);
    begin_step(beside_problem);
    draw_two_fractions(subtract);
  }

  // The sum or difference, drawn as a fraction even when it is improper;
  // a numerator of 0 leaves a whole number.
  std::int32_t whole = subtract ? numbers[a1] - numbers[a2] : numbers[a1] + numbers[a2];
  const std::int32_t denominator = numbers[b1];
  std::int32_t numerator = subtract ? numbers[c1] - numbers[c2] : numbers[c1] + numbers[c2];
  fill_result_slots(whole, denominator, numerator);
  begin_step(beside_problem);
  bool whole_number = draw_result(numerator);

  // Carry: the improper part goes into the whole part.
  if (!whole_number && numerator >= denominator) {
    whole += numerator / denominator;
    numerator %= denominator;
    fill_result_slots(whole, denominator, numerator);
    begin_step(beside_problem);
    whole_number = draw_result(numerator);
  }

  // Reduction to lowest terms, once; a whole number is not reduced.
  const std::int32_t divisor = whole_number ? 1 : gcd(denominator, numerator);
  if (divisor > 1) {
    fill_result_slots(whole, denominator / divisor, numerator / divisor);
    begin_step(beside_problem);
    draw_fraction(A1, B1, C1);
  }
  put("＞");
}

}  // namespace sansu
