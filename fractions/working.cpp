#include "fractions/working.h"

#include <cstdint>

#include "figures/figures.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

namespace sansu {

namespace {

// The problem of exercises 6 and 7 stands from column 7 on rows 8 to 10;
// the first step beside it, every later one on the band below.
constexpr std::int16_t problem_col = 6;
constexpr std::int16_t problem_row = 7;

figure_numbers fraction_of(std::int64_t whole, std::int64_t denominator, std::int64_t numerator) {
  return {figure_fraction, {whole, denominator, numerator}, {}};
}

// A result whose numerator is 0 is the whole number alone.
figure_numbers result_of(std::int64_t whole, std::int64_t denominator, std::int64_t numerator) {
  if (numerator == 0) return {figure_whole, {whole, denominator, numerator}, {}};
  return fraction_of(whole, denominator, numerator);
}

figure_numbers pair_of(std::int64_t whole1, std::int64_t denominator1, std::int64_t numerator1,
                       std::int64_t whole2, std::int64_t denominator2,
                       std::int64_t numerator2) {
  return {figure_pair, {whole1, denominator1, numerator1}, {whole2, denominator2, numerator2}};
}

// The least common multiple of two denominators that fit a slot, when it
// fits one too; else a value that does not (lcm gives a negative one
// beyond 2147483647).
std::int64_t common_denominator(std::int64_t denominator1, std::int64_t denominator2) {
  return lcm(static_cast<std::int32_t>(denominator1), static_cast<std::int32_t>(denominator2));
}

}  // namespace

void show_pair_entry_screen(const exercise_info& exercise, const char* numerator_line,
                            const char* bar_front, const char* bar_between,
                            const char* denominator_line) {
  show_title(exercise);
  put("%s", numerator_line);
  draw_bars(bar_front, 4, bar_between, 4, "\n");
  put("%s", denominator_line);
  put("%s", exercise.prompt);
}

bool add_figure(working& w, const figure_numbers& figure, int origin_col) {
  if (w.count == working_capacity || !figure_fits(figure, origin_col)) return false;
  w.figures[static_cast<std::size_t>(w.count++)] = figure;
  return true;
}

// Every figure is checked before the next is worked out from it, so each
// value is formed from numbers that fit a slot and stays well inside 64 bits.
bool work_out_common_denominator(std::int32_t first_denominator, std::int32_t first_numerator,
                                 std::int32_t second_denominator, std::int32_t second_numerator,
                                 working& w, int origin_col) {
  w.count = 0;
  if (!add_figure(w, pair_of(0, first_denominator, first_numerator, 0, second_denominator,
                             second_numerator),
                  origin_col)) {
    return false;
  }
  if (first_denominator == second_denominator) return true;
  const std::int64_t common = common_denominator(first_denominator, second_denominator);
  if (common < 1) return false;
  return add_figure(w,
                    pair_of(0, common, common / first_denominator * first_numerator, 0, common,
                            common / second_denominator * std::int64_t{second_numerator}),
                    origin_col);
}

bool work_out_mixed(const std::int32_t* numbers, bool subtract, working& w) {
  std::int64_t whole1 = numbers[a1];
  std::int64_t denominator = numbers[b1];
  std::int64_t numerator1 = numbers[c1];
  const std::int64_t whole2 = numbers[a2];
  const std::int64_t denominator2 = numbers[b2];
  std::int64_t numerator2 = numbers[c2];
  w.count = 0;

  // The problem as typed: a whole number (numerator 0) stands alone.
  figure_numbers problem = pair_of(whole1, denominator, numerator1, whole2, denominator2, numerator2);
  if (numerator1 == 0 || numerator2 == 0) problem.kind = figure_pair_one_whole;
  if (!add_figure(w, problem, problem_col)) return false;

  // Common denominator. A whole number has taken the other denominator, so
  // this step always shows two fractions.
  if (denominator != denominator2) {
    const std::int64_t common = common_denominator(denominator, denominator2);
    if (common < 1) return false;
    numerator1 = common / denominator * numerator1;
    numerator2 = common / denominator2 * numerator2;
    denominator = common;
    if (!add_figure(w, pair_of(whole1, common, numerator1, whole2, common, numerator2),
                    working_figure_col)) {
      return false;
    }
  }

  // Borrowing: the minuend gives up as many wholes as its numerator needs
  // to reach the subtrahend's, each pass of one whole at once.
  if (subtract && numerator1 < numerator2) {
    const std::int64_t wholes = (numerator2 - numerator1 + denominator - 1) / denominator;
    whole1 -= wholes;
    numerator1 += wholes * denominator;
    if (!add_figure(w, pair_of(whole1, denominator, numerator1, whole2, denominator, numerator2),
                    working_figure_col)) {
      return false;
    }
  }

  // The sum or difference, drawn as a fraction even when it is improper;
  // a numerator of 0 leaves a whole number, and nothing follows it.
  std::int64_t whole = subtract ? whole1 - whole2 : whole1 + whole2;
  std::int64_t numerator = subtract ? numerator1 - numerator2 : numerator1 + numerator2;
  if (!add_figure(w, result_of(whole, denominator, numerator), working_figure_col)) return false;
  if (numerator == 0) return true;

  // Carry: the improper part goes into the whole part.
  if (numerator >= denominator) {
    whole += numerator / denominator;
    numerator %= denominator;
    if (!add_figure(w, result_of(whole, denominator, numerator), working_figure_col)) return false;
    if (numerator == 0) return true;  // a whole number is not reduced
  }

  // Reduction to lowest terms, once.
  const std::int32_t divisor =
      gcd(static_cast<std::int32_t>(denominator), static_cast<std::int32_t>(numerator));
  if (divisor <= 1) return true;
  return add_figure(w, fraction_of(whole, denominator / divisor, numerator / divisor),
                    working_figure_col);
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

void draw_mixed_working(const working& w, bool subtract) {
  origin_col = problem_col;
  origin_row = problem_row;
  draw_figure(w.figures[0], subtract);
  for (int i = 1; i < w.count; ++i) {
    if (i > 1) origin_row = static_cast<std::int16_t>(origin_row + band_rows);
    equals_step(working_equals_col);
    draw_figure(w.figures[static_cast<std::size_t>(i)], subtract);
  }
  put("＞");
}

}  // namespace sansu
