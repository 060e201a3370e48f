// Exercise 1: the primes up to a limit, listed screen by screen.
#pragma once

#include <cstdint>

namespace sansu {


void list_primes(std::int32_t limit);
// The listing from `first` on (the whole listing starts at 2), with the
// cursor where it stands: every later screen of the listing is the one that
// starts at its first prime on a cleared screen.
void list_primes_from(std::int32_t first, std::int32_t limit);

}  // namespace sansu
