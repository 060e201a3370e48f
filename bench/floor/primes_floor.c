/* The floor for the prime listing in the stream: what a plain C program needs
   to write the bytes sansu writes for menu key 1 and a limit, with the same
   pauses. A segmented sieve of odd numbers; fields of 8 columns, ten to a
   row, wider ones for wider numbers, a field that does not fit in the rest
   of its row starting the next (the rest blank); before a prime, once
   the cursor stands beyond column 73 on row 23 or below, the pause text, a
   key read (Escape ends the listing) and a cleared screen. The output is
   held in 8 KB and written when full and before every key is read. */
#include <locale.h>
#include <stdint.h>
#include <string.h>
#include <unistd.h>
#include "prime_sieve.h"

/* The program's own bytes: its start, the primes' screen, the pause, the
   cleared screen, what follows the listing, the menu and the last bytes. */
#include "floor_screens.h"

static char out[8192];
static size_t out_length;
static char in[4096];
static size_t in_length, in_next;

static void flush(void) {
  size_t done = 0;
  while (done < out_length) {
    ssize_t n = write(STDOUT_FILENO, out + done, out_length - done);
    if (n <= 0) _exit(1);
    done += (size_t)n;
  }
  out_length = 0;
}

static void emit(const char* bytes, size_t length) {
  while (length > 0) {
    size_t n = sizeof out - out_length;
    if (n > length) n = length;
    memcpy(out + out_length, bytes, n);
    out_length += n;
    bytes += n;
    length -= n;
    if (out_length == sizeof out) flush();
  }
}

static int key(void) {
  flush();
  if (in_next == in_length) {
    ssize_t n = read(STDIN_FILENO, in, sizeof in);
    if (n <= 0) _exit(1);
    in_length = (size_t)n;
    in_next = 0;
  }
  return (unsigned char)in[in_next++];
}

/* The cursor, as the console moves it for narrow characters. */
static int row, column, wrap_pending;

static void advance(int width) {
  while (width > 0) {
    if (wrap_pending) {
      wrap_pending = 0;
      column = 1;
      ++row;
    }
    int n = 80 - column + 1;
    if (n > width) n = width;
    column += n;
    width -= n;
    if (column > 80) {
      column = 80;
      wrap_pending = 1;
    }
  }
}

static const char blanks[] = "          ";

/* Returns 0 when Escape ended the listing. */
static int show(uint32_t prime) {
  char field[16];
  int width;
  const char* p = prime_field(prime, field, &width);
  const int used = wrap_pending ? 80 : column - 1;
  if (used > 0 && used + width > 80) {
    emit(blanks, (size_t)(80 - used));
    advance(80 - used);
  }
  if (column > 73 && row > 22) {
    emit(floor_pause, sizeof floor_pause - 1);
    if (key() == 27) return 0;
    emit(floor_clear, sizeof floor_clear - 1);
    row = column = 1;
    wrap_pending = 0;
  }
  emit(p, (size_t)width);
  advance(width);
  return 1;
}

int main(void) {
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  emit(floor_start, sizeof floor_start - 1);
  if (key() != '1') return 1;
  emit(floor_title, sizeof floor_title - 1);
  char digits[16];
  int length = 0;
  uint32_t limit = 0;
  for (int c = key(); c != '\n'; c = key()) {
    if (length < 15) digits[length++] = (char)c;
    limit = limit * 10 + (uint32_t)(c - '0');
  }
  digits[length++] = '\n';
  emit(digits, (size_t)length);
  row = 3;
  column = 1;
  list(limit);
  emit(floor_after, sizeof floor_after - 1);
  if (key() != 27) return 1;
  emit(floor_menu_again, sizeof floor_menu_again - 1);
  if (key() != 27) return 1;
  emit(floor_last, sizeof floor_last - 1);
  flush();
  return 0;
}
