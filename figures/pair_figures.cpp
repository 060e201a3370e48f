#include "figures/figures.h"
#include "figures/rows.h"

namespace sansu {

namespace {

// The terms of two fractions side by side, on their row.
void pair_terms(const number_slot& term1, const number_slot& term2) {
  row_put("       %4s             %4s\n", term1, term2);
}

// The operator with the second operand's whole part when that is not
// zero, else as many blanks.
void operator_part(const char* operator_text, const number_slot& whole2) {
  if (reads_as_nonzero(whole2)) {
    row_put("  %s  %4s ", operator_text, whole2);
  } else {
    row_put("  %s       ", operator_text);
  }
}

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

  row_start(numerator_row);
  pair_terms(numerator1, numerator2);
  row_start(middle_row);
  whole_part(whole1);
  row_bar(false);
  operator_part(operator_text, whole2);
  row_bar(true);
  row_start(denominator_row);
  pair_terms(denominator1, denominator2);
}

// The terms of the second operand when the first is a whole number: where
// the second fraction's terms stand in a pair.
void second_terms(const number_slot& term) { row_put("                        %4s\n", term); }

// Operand 1 the whole number, operand 2 a fraction.
void draw_whole_then_fraction(const char* operator_text, const number_slot& whole1,
                              const number_slot& whole2, const number_slot& denominator2,
                              const number_slot& numerator2) {
  row_start(numerator_row);
  second_terms(numerator2);
  row_start(middle_row);
  row_put("       %4s ", whole1);
  operator_part(operator_text, whole2);
  row_bar(true);
  row_start(denominator_row);
  second_terms(denominator2);
}

// Operand 1 a fraction, operand 2 the whole number.
void draw_fraction_then_whole(const char* operator_text, const number_slot& whole1,
                              const number_slot& denominator1,
                              const number_slot& numerator1, const number_slot& whole2) {
  row_start(numerator_row);
  fraction_term(numerator1);
  row_start(middle_row);
  whole_part(whole1);
  row_bar(false);
  row_put("  %s        %4s ", operator_text, whole2);
  row_start(denominator_row);
  fraction_term(denominator1);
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
    draw_whole_then_fraction(operator_text, whole1, whole2, denominator2, numerator2);
  } else if (reads_as_nonzero(whole1) && reads_as_zero(numerator2)) {
    draw_fraction_then_whole(operator_text, whole1, denominator1, numerator1, whole2);
  } else if (reads_as_zero(numerator1) && reads_as_zero(whole2)) {
    draw_whole_then_fraction(operator_text, whole1, whole2, denominator2, numerator2);
  } else if (reads_as_zero(whole1) && reads_as_zero(numerator2)) {
    draw_fraction_then_whole(operator_text, whole1, denominator1, numerator1, whole2);
  }
}

}  // namespace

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
