#include "fractions/mixed.h"

#include <cstdint>

#include "console/console.h"
#include "figures/figures.h"
#include "fractions/working.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

namespace {

// The problem stands from column 7 on rows 8 to 10; the first step beside
// it after the "＝" of column 39, every later one on the band below.
constexpr std::int16_t problem_col = 6;
constexpr std::int16_t problem_row = 7;

bool any_negative(const std::int32_t* numbers) {
  for (int i = 0; i < 6; ++i) {
    if (numbers[i] < 0) return true;
  }
  return false;
}

// The rules both exercises share after their first one.
bool shared_rules_hold(const std::int32_t* n) {
  if (n[a2] == 0 && n[c2] == 0) return false;  // nothing on the right
  if (n[c1] == 0 && n[c2] == 0) return false;  // no fraction at all
  if (n[b1] == 0 && n[c1] != 0) return false;
  if (n[b2] == 0 && n[c2] != 0) return false;
  return true;
}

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

// A step of the working: after the "＝" of column 39, the first beside the
// problem, each later one on the band below the one before.
bool add_step(working& w, const figure_numbers& figure, working_step step) {
  const int band = w.count - 1;  // the problem is in
  return add_figure(w, figure, step, working_figure_col,
                    static_cast<std::int16_t>(problem_row + band * band_rows));
}

}  // namespace

void fill_denominators(std::int32_t* n) {
  if (n[c1] == 0) n[b1] = n[b2];
  if (n[c2] == 0) n[b2] = n[b1];
}

bool addition_rules_hold(std::int32_t* n) {
  if (any_negative(n)) return false;
  if (n[a1] == 0 && n[c1] == 0) return false;  // the first addend is zero
  if (!shared_rules_hold(n)) return false;
  fill_denominators(n);
  return true;
}

bool subtraction_rules_hold(std::int32_t* n) {
  if (any_negative(n)) return false;
  if (n[a1] < n[a2]) return false;  // the whole parts alone decide this one
  if (!shared_rules_hold(n)) return false;
  fill_denominators(n);
  // The minuend must not be the smaller number. Exact: the products can
  // pass 64 bits for large entries.
  using wide = __int128;
  const wide left = (wide{n[a1]} * n[b1] + n[c1]) * n[b2];
  const wide right = (wide{n[a2]} * n[b2] + n[c2]) * n[b1];
  return !(left < right);
}

// Every figure is checked before the next is worked out from it, so each
// value is formed from numbers that fit a slot and stays well inside 64 bits.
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
  if (!add_figure(w, problem, step_problem, problem_col, problem_row)) return false;

  // Common denominator. A whole number has taken the other denominator, so
  // this step always shows two fractions. The least common multiple is
  // negative when it passes 2147483647.
  if (denominator != denominator2) {
    const std::int64_t common = lcm(static_cast<std::int32_t>(denominator),
                                    static_cast<std::int32_t>(denominator2));
    if (common < 1) return false;
    numerator1 = common / denominator * numerator1;
    numerator2 = common / denominator2 * numerator2;
    denominator = common;
    if (!add_step(w, pair_of(whole1, common, numerator1, whole2, common, numerator2),
                  step_common_denominator)) {
      return false;
    }
  }

  // Borrowing: the minuend gives up as many wholes as its numerator needs
  // to reach the subtrahend's, each pass of one whole at once.
  if (subtract && numerator1 < numerator2) {
    const std::int64_t wholes = (numerator2 - numerator1 + denominator - 1) / denominator;
    whole1 -= wholes;
    numerator1 += wholes * denominator;
    if (!add_step(w, pair_of(whole1, denominator, numerator1, whole2, denominator, numerator2),
                  step_borrow)) {
      return false;
    }
  }

  // The sum or difference, drawn as a fraction even when it is improper;
  // a numerator of 0 leaves a whole number, and nothing follows it.
  std::int64_t whole = subtract ? whole1 - whole2 : whole1 + whole2;
  std::int64_t numerator = subtract ? numerator1 - numerator2 : numerator1 + numerator2;
  if (!add_step(w, result_of(whole, denominator, numerator), step_sum)) return false;
  if (numerator == 0) return true;

  // Carry: the improper part goes into the whole part.
  if (numerator >= denominator) {
    whole += numerator / denominator;
    numerator %= denominator;
    if (!add_step(w, result_of(whole, denominator, numerator), step_carry)) return false;
    if (numerator == 0) return true;  // a whole number is not reduced
  }

  // Reduction to lowest terms, once.
  const std::int32_t divisor =
      gcd(static_cast<std::int32_t>(denominator), static_cast<std::int32_t>(numerator));
  if (divisor <= 1) return true;
  return add_step(w, fraction_of(whole, denominator / divisor, numerator / divisor), step_reduce);
}

void draw_mixed_working(const working& w, bool subtract) {
  for (int i = 0; i < w.count; ++i) draw_working_figure(w, i, subtract);
}


}  // namespace sansu
