#include "figures/figures.h"
#include "figures/rows.h"

namespace sansu {

void whole_part(const number_slot& whole) {
  if (reads_as_nonzero(whole)) {
    row_put(" %4s ", whole);
  } else {
    row_put("      ");
  }
}

void fraction_term(const number_slot& term) { row_put("       %4s\n", term); }

// Numerator over the bar over the denominator; the whole part stands in
// front of the bar only when it is not zero.
void draw_fraction(const number_slot& whole, const number_slot& denominator,
                   const number_slot& numerator) {
  row_start(numerator_row);
  fraction_term(numerator);
  row_start(middle_row);
  whole_part(whole);
  row_bar(false);
  row_start(denominator_row);
  fraction_term(denominator);
}

// A whole number alone on the middle row, where a whole part would stand.
void draw_whole(const number_slot& whole) {
  row_start(numerator_row);
  row_put("\n");
  row_start(middle_row);
  row_put(" %4s\n", whole);
  row_start(denominator_row);
  row_put("\n");
}

}  // namespace sansu
