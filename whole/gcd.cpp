#include "whole/gcd.h"

#include "console/console.h"

namespace sansu {

// Euclid by remainders. An argument below 1 has no greatest common divisor
// here: the result is then 1, so no caller reduces by it.
std::int32_t gcd(std::int32_t x, std::int32_t y) {
  std::int32_t larger = x > y ? x : y;
  std::int32_t smaller = x > y ? y : x;
  if (smaller < 1) return 1;
  std::int32_t remainder = larger % smaller;
  while (remainder > 0) {
    larger = smaller;
    smaller = remainder;
    remainder = larger % smaller;
  }
  return smaller;
}

int draw_gcd_answer(std::int32_t a, std::int32_t b, std::int32_t g) {
  const long x = a;
  const long y = b;
  const long d = g;
  put("%ld と %ld の 最大公約数は %ld", x, y, d);
  const int end = cursor_column() - 1;
  put("\n");
  put("%ld は %ld の %ld 倍\n", x, d, x / d);
  put("%ld は %ld の %ld 倍\n", y, d, y / d);
  return end;
}

}  // namespace sansu
