// Exercise 2: the least common multiple of two numbers, with how many
// times each goes into it.
#pragma once

#include <cstdint>

namespace sansu {

// Least common multiple of x and y (each at least 1); negative when it is
// beyond 2147483647.
std::int32_t lcm(std::int32_t x, std::int32_t y);

// The answer's three rows for a, b and their least common multiple m, at
// the cursor. Returns the last column of the first row's text.
int draw_lcm_answer(std::int32_t a, std::int32_t b, std::int32_t m);

}  // namespace sansu
