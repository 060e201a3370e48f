// Exercise 3: the greatest common divisor of two numbers, with how many
// times it goes into each.
#pragma once

#include <cstdint>

namespace sansu {

// Greatest common divisor of x and y (each at least 1).
std::int32_t gcd(std::int32_t x, std::int32_t y);

// The answer's three rows for a, b and their greatest common divisor g,
// at the cursor. Returns the last column of the first row's text.
int draw_gcd_answer(std::int32_t a, std::int32_t b, std::int32_t g);

}  // namespace sansu
