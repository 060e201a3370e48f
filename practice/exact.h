// Exact fractions for checking answers: a value in lowest terms over a
// positive denominator. The values met in practice are formed from numbers
// of at most six digits and denominators of a few hundred, far inside 64
// bits.
#pragma once

#include <cstdint>

namespace sansu {

struct exact {
  std::int64_t num;
  std::int64_t den;
};

constexpr std::int64_t gcd64(std::int64_t x, std::int64_t y) {
  if (x < 0) x = -x;
  if (y < 0) y = -y;
  while (y != 0) {
    const std::int64_t r = x % y;
    x = y;
    y = r;
  }
  return x;
}

// num/den in lowest terms; 0 over anything is 0/1, and den must not be 0
// unless num is.
constexpr exact make(std::int64_t num, std::int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const std::int64_t g = gcd64(num, den);
  return g == 0 ? exact{0, 1} : exact{num / g, den / g};
}
constexpr exact add(exact x, exact y) { return make(x.num * y.den + y.num * x.den, x.den * y.den); }
constexpr exact subtract(exact x, exact y) {
  return make(x.num * y.den - y.num * x.den, x.den * y.den);
}
constexpr exact whole_of(std::int64_t n) { return {n, 1}; }
constexpr bool equal(exact x, exact y) { return x.num == y.num && x.den == y.den; }
// The whole part and the fraction part of a value of at least 0.
constexpr std::int64_t whole_part(exact x) { return x.num / x.den; }
constexpr exact fraction_part(exact x) { return make(x.num % x.den, x.den); }

}  // namespace sansu
