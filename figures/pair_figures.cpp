#include <algorithm>

#include "figures/figures.h"
#include "shell/console/console.h"

namespace sansu {

namespace {

// Two fractions, each with its whole part in front of its bar when that
// whole part is not zero. A whole part that reads as neither zero nor
// non-zero (an empty slot) draws nothing at all.
void draw_pair(const char* operator_text, const number_slot& whole1,
               const number_slot& denominator1, const number_slot& numerator1,
               const number_slot& whole2, const number_slot& denominator2,
               const number_slot& numerator2) {
  const bool first_known = reads_as_nonzero(whole1) || reads_as_zero(whole1);
  const bool second_known = reads_as_nonzero(whole2) || reads_as_zero(whole2);
  if (!first_known || !second_known) return;

  move_to(origin_row + numerator_row, origin_col + 1);
  put("       %4s             %4s\n", numerator1, numerator2);
  move_to(origin_row + middle_row, origin_col + 1);
  if (reads_as_nonzero(whole1)) {
    put(" %4s ", whole1);
  } else {
    put("      ");
  }
  draw_bar(false);
  if (reads_as_nonzero(whole2)) {
    put("  %s  %4s ", operator_text, whole2);
  } else {
    put("  %s       ", operator_text);
  }
  draw_bar(true);
  move_to(origin_row + denominator_row, origin_col + 1);
  put("       %4s             %4s\n", denominator1, denominator2);
}

// Operand 1 the whole number, operand 2 a fraction; the fraction's whole
// part is printed only when shown is set.
void draw_whole_then_fraction(const char* operator_text, const number_slot& whole1,
                              const number_slot& whole2, const number_slot& denominator2,
                              const number_slot& numerator2, bool shown) {
  move_to(origin_row + numerator_row, origin_col + 1);
  put("                        %4s\n", numerator2);
  move_to(origin_row + middle_row, origin_col + 1);
  put("       %4s ", whole1);
  if (shown) {
    put("  %s  %4s ", operator_text, whole2);
  } else {
    put("  %s       ", operator_text);
  }
  draw_bar(true);
  move_to(origin_row + denominator_row, origin_col + 1);
  put("                        %4s\n", denominator2);
}

// Operand 1 a fraction (its whole part printed only when shown is set),
// operand 2 the whole number.
void draw_fraction_then_whole(const char* operator_text, const number_slot& whole1,
                              const number_slot& denominator1,
                              const number_slot& numerator1, const number_slot& whole2,
                              bool shown) {
  move_to(origin_row + numerator_row, origin_col + 1);
  put("       %4s\n", numerator1);
  move_to(origin_row + middle_row, origin_col + 1);
  if (shown) {
    put(" %4s ", whole1);
  } else {
    put("      ");
  }
  draw_bar(false);
  put("  %s        %4s ", operator_text, whole2);
  move_to(origin_row + denominator_row, origin_col + 1);
  put("       %4s\n", denominator1);
}

// A pair in which one operand is a whole number, known by its numerator
// reading as zero: it stands on the middle row where its numerator would
// stand, and the other operand is drawn as a fraction. The cases are tried
// in this order; nothing is drawn when none holds.
void draw_pair_one_whole(const char* operator_text, const number_slot& whole1,
                         const number_slot& denominator1, const number_slot& numerator1,
                         const number_slot& whole2, const number_slot& denominator2,
                         const number_slot& numerator2) {
  if (reads_as_zero(numerator1) && reads_as_nonzero(whole2)) {
    draw_whole_then_fraction(operator_text, whole1, whole2, denominator2, numerator2, true);
  } else if (reads_as_nonzero(whole1) && reads_as_zero(numerator2)) {
    draw_fraction_then_whole(operator_text, whole1, denominator1, numerator1, whole2, true);
  } else if (reads_as_zero(numerator1) && reads_as_zero(whole2)) {
    draw_whole_then_fraction(operator_text, whole1, whole2, denominator2, numerator2, false);
  } else if (reads_as_zero(whole1) && reads_as_zero(numerator2)) {
    draw_fraction_then_whole(operator_text, whole1, denominator1, numerator1, whole2, false);
  }
}

// The operator with the second operand's whole part ("  ＋  %4s ") or
// without it ("  ＋       ").
int operator_columns(const figure_operand& second) {
  return second.whole != 0 ? 6 + field_columns(second.whole) + 1 : 11;
}

}  // namespace

// The rows of draw_pair: numerators and denominators seven spaces in, 13
// spaces apart; the middle row the first whole part, a bar, the operator
// part, a bar.
int pair_columns(const figure_operand& first, const figure_operand& second) {
  const int numerators = 7 + field_columns(first.numerator) + 13 + field_columns(second.numerator);
  const int denominators =
      7 + field_columns(first.denominator) + 13 + field_columns(second.denominator);
  const int middle = whole_part_columns(first) + 6 + operator_columns(second) + 6;
  return std::max(std::max(numerators, denominators), middle);
}

// The rows of draw_pair_one_whole. A whole first operand: the second's
// terms 24 spaces in; the middle row "       %4s ", the operator part as in
// draw_pair, a bar. A whole second operand: the first's terms seven spaces
// in; the middle row its whole part, a bar and "  ＋        %4s ".
int pair_one_whole_columns(const figure_operand& first, const figure_operand& second) {
  if (first.numerator == 0) {
    const int terms =
        24 + std::max(field_columns(second.numerator), field_columns(second.denominator));
    return std::max(terms, 7 + field_columns(first.whole) + 1 + operator_columns(second) + 6);
  }
  const int terms = 7 + std::max(field_columns(first.numerator), field_columns(first.denominator));
  return std::max(terms, whole_part_columns(first) + 6 + 12 + field_columns(second.whole) + 1);
}

void draw_pair_plus(const number_slot& whole1, const number_slot& denominator1,
                    const number_slot& numerator1, const number_slot& whole2,
                    const number_slot& denominator2, const number_slot& numerator2) {
  draw_pair("＋", whole1, denominator1, numerator1, whole2, denominator2, numerator2);
}

void draw_pair_minus(const number_slot& whole1, const number_slot& denominator1,
                     const number_slot& numerator1, const number_slot& whole2,
                     const number_slot& denominator2, const number_slot& numerator2) {
  draw_pair("－", whole1, denominator1, numerator1, whole2, denominator2, numerator2);
}

void draw_pair_one_whole_plus(const number_slot& whole1, const number_slot& denominator1,
                              const number_slot& numerator1, const number_slot& whole2,
                              const number_slot& denominator2,
                              const number_slot& numerator2) {
  draw_pair_one_whole("＋", whole1, denominator1, numerator1, whole2, denominator2,
                      numerator2);
}

void draw_pair_one_whole_minus(const number_slot& whole1, const number_slot& denominator1,
                               const number_slot& numerator1, const number_slot& whole2,
                               const number_slot& denominator2,
                               const number_slot& numerator2) {
  draw_pair_one_whole("－", whole1, denominator1, numerator1, whole2, denominator2,
                      numerator2);
}

}  // namespace sansu
