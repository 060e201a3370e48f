// Exercise 4: a fraction reduced to lowest terms, or shown as the whole
// number it equals.
#pragma once

#include <cstdint>

#include "fractions/working.h"

namespace sansu {

// The working of numerator over denominator (as typed, each at least 1):
// the fraction, then the whole number it equals (step_whole) or its lowest
// terms (step_reduce), or nothing more when it cannot be reduced. False when
// a figure would not fit the screen: the entry is then bad.
bool work_out_reduce(std::int32_t denominator, std::int32_t numerator, working& w);
// Draws the working, each step after the fraction at its place; when
// nothing follows the fraction, the sentence that says it cannot be
// reduced.
void draw_reduce_working(const working& w);

}  // namespace sansu
