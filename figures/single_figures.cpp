#include <algorithm>

#include "figures/figures.h"
#include "shell/console/console.h"

namespace sansu {

namespace {

void put_segments(int count) {
  char segments[8];
  for (int i = 0; i < count; ++i) segments[i] = static_cast<char>(bar_segment);
  segments[count] = '\0';
  put("%s", segments);
}

}  // namespace

void draw_bars(const char* front, int first, const char* between, int second,
               const char* behind) {
  graphic_mode();
  put("%s", front);
  put_segments(first);
  put("%s", between);
  put_segments(second);
  put("%s", behind);
  kanji_mode();
}

void draw_bar(bool line_feed) { draw_bars("", 6, "", 0, line_feed ? "\n" : ""); }

int whole_part_columns(const figure_operand& operand) {
  return operand.whole != 0 ? 1 + field_columns(operand.whole) + 1 : 6;
}

int field_columns(std::int64_t value) {
  int characters = value < 0 ? 2 : 1;
  for (std::int64_t rest = value / 10; rest != 0; rest /= 10) ++characters;
  return characters * 2 > 4 ? characters * 2 : 4;
}

// Numerator over the bar over the denominator; the whole part stands in
// front of the bar only when it is not zero.
void draw_fraction(const number_slot& whole, const number_slot& denominator,
                   const number_slot& numerator) {
  move_to(origin_row + numerator_row, origin_col + 1);
  put("       %4s\n", numerator);
  move_to(origin_row + middle_row, origin_col + 1);
  if (reads_as_nonzero(whole)) {
    put(" %4s ", whole);
  } else {
    put("      ");
  }
  draw_bar(false);
  move_to(origin_row + denominator_row, origin_col + 1);
  put("       %4s\n", denominator);
}

// The rows of draw_fraction: seven spaces and a term; the whole part (or
// six spaces) and the bar of six.
int fraction_columns(const figure_operand& operand) {
  const int terms = 7 + std::max(field_columns(operand.numerator), field_columns(operand.denominator));
  return std::max(terms, whole_part_columns(operand) + 6);
}

// A whole number alone on the middle row, where a whole part would stand.
void draw_whole(const number_slot& whole) {
  move_to(origin_row + numerator_row, origin_col + 1);
  put("\n");
  move_to(origin_row + middle_row, origin_col + 1);
  put(" %4s\n", whole);
  move_to(origin_row + denominator_row, origin_col + 1);
  put("\n");
}

int whole_columns(const figure_operand& operand) { return 1 + field_columns(operand.whole); }

}  // namespace sansu
