// The whole-number exercises and the two routines the fraction exercises
// share with them.
#pragma once

#include <cstdint>

#include "shell/console/number_entry.h"

namespace sansu {

constexpr int primes_key = '1';
constexpr int lcm_key = '2';
constexpr int gcd_key = '3';
extern const exercise_info primes_exercise;
extern const exercise_info lcm_exercise;
extern const exercise_info gcd_exercise;

void exercise_primes();
void list_primes(std::int32_t limit);
// The listing from `first` on (the whole listing starts at 2), with the
// cursor where it stands: every later screen of the listing is the one that
// starts at its first prime on a cleared screen.
void list_primes_from(std::int32_t first, std::int32_t limit);

// Least common multiple of x and y (each at least 1); negative when it is
// beyond 2147483647.
std::int32_t lcm(std::int32_t x, std::int32_t y);
void exercise_lcm();

// Greatest common divisor of x and y (each at least 1).
std::int32_t gcd(std::int32_t x, std::int32_t y);
void exercise_gcd();

}  // namespace sansu
