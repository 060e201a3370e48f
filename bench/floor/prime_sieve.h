/* The prime floors' listing: a plain segmented sieve of odd numbers that
   hands every prime up to the limit, in order, to show(), which the floor
   defines; show() returns 0 to end the listing. And a prime's field, as
   both floors write it. */
#include <stdint.h>
#include <string.h>

static int show(uint32_t prime);

/* The field of a prime in `buffer`: right-aligned in 8 columns up to seven
   digits, 10 for eight and nine, 11 for ten. Returns its start; `width`
   gets its columns. */
static char* prime_field(uint32_t prime, char buffer[16], int* width) {
  const int columns = prime < 10000000u ? 8 : prime < 1000000000u ? 10 : 11;
  char* p = buffer + 16;
  int written = 0;
  do {
    *--p = (char)('0' + prime % 10);
    prime /= 10;
    ++written;
  } while (prime != 0);
  for (; written < columns; ++written) *--p = ' ';
  *width = columns;
  return p;
}

enum { segment = 32768 }; /* odd numbers a segment */
static unsigned char composite[segment];
static uint32_t base[4800]; /* the odd primes up to 46340 */
static int base_count;

static void list(uint32_t limit) {
  if (limit < 2 || !show(2)) return;
  unsigned char small[46341] = {0};
  for (uint32_t n = 3; n * n <= limit; n += 2) {
    if (small[n]) continue;
    base[base_count++] = n;
    for (uint32_t m = n * n; m <= 46340; m += 2 * n) small[m] = 1;
  }
  for (uint64_t low = 3; low <= limit; low += 2 * segment) {
    uint64_t high = low + 2 * segment - 2;
    if (high > limit) high = limit - (limit % 2 == 0);
    size_t count = (size_t)((high - low) / 2 + 1);
    memset(composite, 0, count);
    for (int j = 0; j < base_count; ++j) {
      uint64_t p = base[j];
      if (p * p > high) break;
      uint64_t m = p * p;
      if (m < low) {
        m = (low + p - 1) / p * p;
        if (m % 2 == 0) m += p;
      }
      for (size_t i = (size_t)((m - low) / 2); i < count; i += p) composite[i] = 1;
    }
    for (size_t i = 0; i < count; ++i) {
      if (!composite[i] && !show((uint32_t)(low + 2 * i))) return;
    }
  }
}

