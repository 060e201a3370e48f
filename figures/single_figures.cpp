#include "figures/figures.h"
#include "shell/console/console.h"

namespace sansu {

void draw_bar(bool line_feed) {
  put("\x1b)3");
  if (line_feed) {
    put("%c%c%c%c%c%c\n", bar_segment, bar_segment, bar_segment, bar_segment, bar_segment,
        bar_segment);
  } else {
    put("%c%c%c%c%c%c", bar_segment, bar_segment, bar_segment, bar_segment, bar_segment,
        bar_segment);
  }
  put("\x1b)0");
}

// Numerator over the bar over the denominator; the whole part stands in
// front of the bar only when it is not zero.
void draw_fraction(const number_slot& whole, const number_slot& denominator,
                   const number_slot& numerator) {
  put("\x1b[%d;%dH", origin_row + 1, origin_col + 1);
  put("       %4s\n", numerator);
  put("\x1b[%d;%dH", origin_row + 2, origin_col + 1);
  if (reads_as_nonzero(whole)) {
    put(" %4s ", whole);
  } else {
    put("      ");
  }
  draw_bar(false);
  put("\x1b[%d;%dH", origin_row + 3, origin_col + 1);
  put("       %4s\n", denominator);
}

// A whole number alone on the middle row, where a whole part would stand.
void draw_whole(const number_slot& whole) {
  put("\x1b[%d;%dH", origin_row + 1, origin_col + 1);
  put("\n");
  put("\x1b[%d;%dH", origin_row + 2, origin_col + 1);
  put(" %4s\n", whole);
  put("\x1b[%d;%dH", origin_row + 3, origin_col + 1);
  put("\n");
}

}  // namespace sansu
