#include <array>
#include <cstdint>

#include "shell/console/console.h"
#include "whole/whole.h"

namespace sansu {

// The limit is read with the single-number entry, not the line entry.
const exercise_info primes_exercise = {primes_key, "１）素　　　数\n", "いくつまで　？　", 1, false};

void exercise_primes() {
  std::int32_t limit = 0;
  for (;;) {
    show_title(primes_exercise);
    put("%s", primes_exercise.prompt);
    const bool read = read_number(limit);
    discard_input();
    if (menu_asked) return;
    if (read && limit >= 2) break;
  }
  list_primes(limit);
  put("＞");
}

namespace {

// Primality comes from a sieve of a window of odd numbers at a time, struck
// out by the odd primes up to the square root of the window's last number.
// The largest 32-bit number, 2147483647, needs the primes up to 46340; 46337
// is the last of them, and its square still fits in 32 bits.
constexpr std::int32_t root_of_largest = 46340;

// How many odd primes there are up to the root: counted by the compiler,
// which sieves for it.
constexpr std::int32_t striking_prime_count = [] {
  std::array<bool, root_of_largest + 1> composite{};
  std::int32_t count = 0;
  for (std::int32_t n = 3; n <= root_of_largest; n += 2) {
    if (composite[n]) continue;
    ++count;
    for (std::int32_t m = n; m <= root_of_largest / n; m += 2) composite[n * m] = true;
  }
  return count;
}();

// The odd primes in increasing order, each found by division when the
// sieve first needs it: the listing's first screens need a few, the last
// ones all of them.
std::array<std::int32_t, striking_prime_count> striking_primes;
std::int32_t striking_known = 0;

// Finds the next striking prime; false when all are known.
bool find_striking_prime() {
  if (striking_known == striking_prime_count) return false;
  std::int32_t n = striking_known == 0 ? 3 : striking_primes[striking_known - 1] + 2;
  for (;; n += 2) {
    bool prime = true;
    for (std::int32_t j = 0; j < striking_known; ++j) {
      const std::int32_t p = striking_primes[j];
      if (p > n / p) break;
      if (n % p == 0) {
        prime = false;
        break;
      }
    }
    if (prime) break;
  }
  striking_primes[striking_known++] = n;
  return true;
}

// The window: odd numbers from window_first, two apart, window_count of them
// sieved (fewer than the room near the limit). Index i stands for
// window_first + 2 i, so every step stays inside 32 bits.
constexpr std::int32_t window_room = 4096;
std::array<bool, window_room> window_composite;
std::int32_t window_first = 0;  // 0 while nothing is sieved
std::int32_t window_count = 0;

// For each of the first strikes_kept striking primes: the index of its next
// odd multiple in the window that follows the present one. A window that
// follows its predecessor takes them up, so only a listing's first window
// divides.
std::array<std::int32_t, striking_prime_count> next_strike;
std::int32_t strikes_kept = 0;

// Sieves the odd numbers from `first` (odd, at least 3) on, none beyond the
// limit.
void sieve_window(std::int32_t first, std::int32_t limit) {
  const bool follows =
      std::int64_t{window_first} + 2 * std::int64_t{window_count} == std::int64_t{first};
  const std::int32_t kept = follows ? strikes_kept : 0;
  const std::int32_t odds_to_limit = (limit - first) / 2 + 1;
  window_first = first;
  window_count = odds_to_limit < window_room ? odds_to_limit : window_room;
  const std::int32_t last = first + 2 * (window_count - 1);
  for (std::int32_t i = 0; i < window_count; ++i) window_composite[i] = false;
  std::int32_t used = 0;
  for (;; ++used) {
    if (used == striking_known && !find_striking_prime()) break;
    const std::int32_t p = striking_primes[used];
    if (p * p > last) break;  // no overflow: p is at most 46337
    std::int32_t i = 0;  // index of the first odd multiple of p to strike
    if (used < kept) {
      i = next_strike[used];
    } else if (p * p >= first) {
      i = (p * p - first) / 2;  // smaller multiples have a smaller factor
    } else {
      const std::int32_t rest = first % p;
      std::int32_t offset = rest == 0 ? 0 : p - rest;  // first + offset: a multiple of p
      if (offset % 2 == 1) offset += p;                // that one is even: the next is odd
      i = offset / 2;
    }
    for (; i < window_count; i += p) window_composite[i] = true;
    next_strike[used] = i - window_count;
  }
  strikes_kept = used;
}

// n odd, 3 <= n <= limit.
bool odd_is_prime(std::int32_t n, std::int32_t limit) {
  if (n < window_first || (n - window_first) / 2 >= window_count) sieve_window(n, limit);
  return !window_composite[(n - window_first) / 2];
}

}  // namespace

void list_primes(std::int32_t limit) { list_primes_from(2, limit); }

// Fields of 8 columns, ten to a row (wider numbers run on across the rows);
// a pause before the next prime once the cursor stands beyond column 73 on
// row 23 or below: each time row 23 is full.
void list_primes_from(std::int32_t first, std::int32_t limit) {
  std::int32_t n = first <= 2 ? 2 : (first % 2 == 0 ? first + 1 : first);
  while (n <= limit) {
    if (n == 2 || odd_is_prime(n, limit)) {
      const int column = cursor_column();
      const int row = cursor_row();
      if (column > 73 && row > 22) {
        put("つづき＞");
        if (read_key() == escape_key) break;
        clear_screen();
      }
      put("%8ld", long{n});
    }
    const std::int32_t step = n == 2 ? 1 : 2;
    if (n > limit - step) break;  // the limit may be the largest 32-bit value
    n += step;
  }
  put("\n");
}

}  // namespace sansu
