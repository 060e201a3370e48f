#include "whole/lcm.h"

#include "console/console.h"

namespace sansu {

namespace {

constexpr std::int64_t largest = 2147483647;
constexpr std::int32_t out_of_range = -1;

}  // namespace

// Searches the multiples of the larger for one the smaller divides; the
// multiples are formed in 64 bits so that passing the 32-bit range is seen.
std::int32_t lcm(std::int32_t x, std::int32_t y) {
  const std::int32_t larger = x > y ? x : y;
  const std::int32_t smaller = x > y ? y : x;
  if (smaller < 1) return out_of_range;  // no common multiple to speak of
  if (std::int64_t{larger} - smaller == 1) {  // consecutive: no shared factor
    const std::int64_t product = std::int64_t{larger} * smaller;
    return product > largest ? out_of_range : static_cast<std::int32_t>(product);
  }
  for (std::int32_t k = 1; k <= smaller; ++k) {
    const std::int64_t multiple = std::int64_t{larger} * k;
    if (multiple > largest) return out_of_range;
    if (multiple % smaller == 0) return static_cast<std::int32_t>(multiple);
  }
  return out_of_range;  // not reached: k = smaller always gives a multiple
}

int draw_lcm_answer(std::int32_t a, std::int32_t b, std::int32_t m) {
  const long x = a;
  const long y = b;
  put("%ld と %ld の 最小公倍数は %ld", x, y, long{m});
  const int end = cursor_column() - 1;
  put("\n");
  put("%ld の %ld 倍\n", x, m / x);
  put("%ld の %ld 倍\n", y, m / y);
  return end;
}

}  // namespace sansu
