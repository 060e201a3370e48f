#include "whole/primes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "console/geometry.h"

namespace sansu {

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
// window_first + 2 i, so every step stays inside 32 bits. A window spans
// about as many numbers as a screen of primes, so nearly every screen sieves
// one window and none sieves two: the screens cost alike.
constexpr std::int32_t window_room = 2048;
std::array<bool, window_room> window_composite;
std::int32_t window_first = 0;  // 0 while nothing is sieved
std::int32_t window_count = 0;

// The striking primes from window_room on, a window's length in indices or
// more, strike a window at most once. Each of them waits in the bucket of
// the window of its next strike, so a window meets only the primes that
// strike it. That window is at most 46337 indices, less than 24 windows,
// ahead: 32 buckets in turn never mix two windows.
constexpr std::int32_t bucket_count = 32;
static_assert(46337 / window_room + 1 < bucket_count);

// The first strikes_kept striking primes strike on from window to window.
// For one below window_room: the index of its next odd multiple in the
// window that follows. For a larger one: that index within the window of its
// bucket, and the next prime in the same bucket (-1: none).
std::array<std::int32_t, striking_prime_count> next_strike;
std::array<std::int32_t, striking_prime_count> next_in_bucket;
std::array<std::int32_t, bucket_count> bucket_start;
std::int32_t strikes_kept = 0;
std::int32_t window_number = 0;  // counted from the window sieved afresh

// Puts prime j, whose next strike is `index` counted from the start of the
// present window, into the bucket of that strike's window.
void wait_in_bucket(std::int32_t j, std::int32_t index) {
  const std::int32_t bucket = (window_number + index / window_room) % bucket_count;
  next_strike[j] = index % window_room;
  next_in_bucket[j] = bucket_start[bucket];
  bucket_start[bucket] = j;
}

// Sieves the odd numbers from `first` (odd, at least 3) on, none beyond the
// limit. A window right after a full one takes up the strikes where they
// stand; only a listing's first window divides.
void sieve_window(std::int32_t first, std::int32_t limit) {
  const bool follows =
      window_count == window_room &&
      std::int64_t{window_first} + 2 * std::int64_t{window_room} == std::int64_t{first};
  if (follows) {
    ++window_number;
  } else {
    strikes_kept = 0;
    window_number = 0;
    for (std::int32_t& b : bucket_start) b = -1;
  }
  const std::int32_t odds_to_limit = (limit - first) / 2 + 1;
  window_first = first;
  window_count = odds_to_limit < window_room ? odds_to_limit : window_room;
  const std::int32_t last = first + 2 * (window_count - 1);
  for (std::int32_t i = 0; i < window_count; ++i) window_composite[i] = false;

  // The primes below window_room that strike on.
  std::int32_t j = 0;
  for (; j < strikes_kept; ++j) {
    const std::int32_t p = striking_primes[j];
    if (p >= window_room) break;
    std::int32_t i = next_strike[j];
    for (; i < window_count; i += p) window_composite[i] = true;
    next_strike[j] = i - window_count;
  }
  // The larger ones waiting for this window.
  const std::int32_t bucket = window_number % bucket_count;
  std::int32_t waiting = bucket_start[bucket];
  bucket_start[bucket] = -1;
  while (waiting >= 0) {
    const std::int32_t next = next_in_bucket[waiting];
    const std::int32_t i = next_strike[waiting];
    if (i < window_count) window_composite[i] = true;
    wait_in_bucket(waiting, i + striking_primes[waiting]);
    waiting = next;
  }
  // The primes that strike for the first time.
  for (j = strikes_kept;; ++j) {
    if (j == striking_known && !find_striking_prime()) break;
    const std::int32_t p = striking_primes[j];
    if (p * p > last) break;  // no overflow: p is at most 46337
    std::int32_t i = 0;       // index of the first odd multiple of p to strike
    if (p * p >= first) {
      i = (p * p - first) / 2;  // smaller multiples have a smaller factor
    } else {
      const std::int32_t rest = first % p;
      std::int32_t offset = rest == 0 ? 0 : p - rest;  // first + offset: a multiple of p
      if (offset % 2 == 1) offset += p;                // that one is even: the next is odd
      i = offset / 2;
    }
    if (p < window_room) {
      for (; i < window_count; i += p) window_composite[i] = true;
      next_strike[j] = i - window_count;
    } else {
      if (i < window_count) {
        window_composite[i] = true;
        i += p;
      }
      wait_in_bucket(j, i);
    }
  }
  strikes_kept = j;
}

// The fields of the listing gather here and go to the console together
// while no pause can come between them: the cursor stands above the
// listing's last row (listing_last_row, geometry.h) before each of them.
// Written narrow characters advance the cursor at most one row for each
// row's columns of them, so that holds for every field while the row of the
// last flush plus what is held, counted in rows, stays above it. The last
// row and below take a field at a time, with the cursor looked at before
// each.
char held[2048];
std::size_t held_length = 0;
std::int32_t held_row = 1;
std::int32_t held_column = 1;

void send_held() {
  if (held_length > 0) put_text(held, held_length);
  held_length = 0;
  held_row = cursor_row();
  held_column = cursor_column();
}

// "00" to "99".
constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The columns of the listing's field of a prime: 8 up to seven digits (ten
// to a row), 10 for eight and nine (eight to a row), 11 for ten (seven to
// a row): a column at least parts every number from the one before.
std::size_t field_width(std::int32_t n) { return n < 10000000 ? 8 : (n < 1000000000 ? 10 : 11); }

// The columns of a row, and those of the cursor's row the listing has used.
constexpr std::size_t row_columns = screen_columns;
std::size_t row_used = 0;
// Beyond this column the cursor's row is full: nine fields of 8 leave the
// cursor on it, the tenth fills the row.
constexpr std::int32_t full_row_column = screen_columns - 7;

// Shows prime n in its field, after a pause where one is due. A field that
// does not fit in the rest of the row starts the next one, the rest left
// blank. False when the pupil ended the listing at the pause.
bool show_prime(std::int32_t n) {
  const std::size_t length = field_width(n);
  const std::size_t rest_of_row = row_used + length > row_columns ? row_columns - row_used : 0;
  if (held_length + rest_of_row + length > sizeof held) send_held();
  if (rest_of_row > 0) {
    std::memset(held + held_length, ' ', rest_of_row);
    held_length += rest_of_row;
    row_used = 0;
  }
  const std::int64_t ahead =
      (std::int64_t{held_column} - 1 + std::int64_t(held_length)) / screen_columns;
  if (held_row + ahead >= listing_last_row) {
    send_held();
    if (held_column > full_row_column && held_row >= listing_last_row) {
      put("つづき＞");
      if (read_key() == escape_key) return false;
      clear_screen();
      held_row = cursor_row();
      held_column = cursor_column();
      row_used = 0;
    }
  }
  char* const field = held + held_length;
  char* p = field + length;
  auto rest = static_cast<std::uint32_t>(n);
  for (; rest >= 10; rest /= 100) {  // two digits at a time
    const char* digits = &digit_pairs[2 * (rest % 100)];
    *--p = digits[1];
    *--p = digits[0];
  }
  if (rest > 0 || p == field + length) *--p = static_cast<char>('0' + rest);
  while (p > field) *--p = ' ';
  held_length += length;
  row_used += length;
  if (row_used == row_columns) row_used = 0;
  return true;
}

}  // namespace

void list_primes(std::int32_t limit) { list_primes_from(2, limit); }

// Fields of 8 columns, ten to a row (wider for wider numbers); a pause
// before the next prime once the cursor stands beyond full_row_column on
// the listing's last row or below: each time that row is full. The window's numbers are read in
// turn; a number past it sieves the next window.
void list_primes_from(std::int32_t first, std::int32_t limit) {
  held_length = 0;
  held_row = cursor_row();
  held_column = cursor_column();
  row_used = static_cast<std::size_t>(held_column - 1);
  std::int64_t n = first <= 2 ? 2 : (first % 2 == 0 ? first + 1 : first);
  bool going = true;
  if (n == 2 && limit >= 2) {
    going = show_prime(2);
    n = 3;
  }
  while (going && n <= limit) {
    const auto odd = static_cast<std::int32_t>(n);
    sieve_window(odd, limit);
    const std::int32_t first_odd = window_first;
    const std::int32_t count = window_count;
    for (std::int32_t i = 0; i < count; ++i) {
      if (window_composite[i]) continue;
      going = show_prime(first_odd + 2 * i);
      if (!going) break;
    }
    n = std::int64_t{first_odd} + 2 * std::int64_t{count};
  }
  send_held();
  put("\n");
}


}  // namespace sansu
