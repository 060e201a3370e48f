#include <cstdint>

#include "shell/console/console.h"
#include "whole/whole.h"

namespace sansu {

void exercise_primes() {
  std::int32_t limit = 0;
  for (;;) {
    clear_screen();
    put("１）素　　　数\n");
    put("いくつまで　？　");
    const bool read = read_number(limit);
    discard_input();
    if (read && limit >= 2) break;
  }
  list_primes(limit);
  put("＞");
}

// Trial division by every d from 2 up, ten fields of 8 columns to a row; a
// pause each time row 23 is full.
void list_primes(std::int32_t limit) {
  for (std::int32_t n = 2; n <= limit; ++n) {
    bool divisor_found = false;
    bool prime = false;
    std::int32_t d = 2;
    while (!divisor_found) {
      if (n > d) {
        if (n % d == 0) divisor_found = true;
        ++d;
      } else {
        prime = true;
        break;
      }
    }
    if (prime) {
      const int column = cursor_column();
      const int row = cursor_row();
      if (column > 73 && row > 22) {
        put("つづき＞");
        if (read_key() == 27) break;
        clear_screen();
      }
      put("%8ld", long{n});
    }
    if (n == limit) break;  // the limit may be the largest 32-bit value
  }
  put("\n");
}

}  // namespace sansu
