// Exercise 5: two fractions brought to their least common denominator.
#pragma once

#include <cstdint>

#include "fractions/working.h"

namespace sansu {

// The working of the two fractions as typed (each number at least 1): the
// pair, then, when the denominators differ, the pair over their least
// common denominator (step_common_denominator). False when a figure would
// not fit the screen or the common denominator passes 2147483647.
bool work_out_common_denominator(std::int32_t first_denominator, std::int32_t first_numerator,
                                 std::int32_t second_denominator, std::int32_t second_numerator,
                                 working& w);
// "と" over the "＋" of a pair drawn at the origin (origin_col, origin_row),
// then line_end.
void write_and(const char* line_end);

// Draws the working, "と" between the fractions of each band; for equal
// denominators the sentence that nothing changes.
void draw_common_denominator_working(const working& w);

}  // namespace sansu
