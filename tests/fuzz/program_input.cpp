/*
 * Caps the listing pauses in the shared memory host before running the program on the keys.
 */
#include "tests/fuzz/program_input.h"

#include "hosts/memory/memory_host.h"

namespace sansu_fuzz {

bool run_program_input(const char* keys, std::size_t length) {
  sansu::memory.listing_pauses_left = listing_pause_limit;
  return sansu::memory_run_program(keys, length);
}

}  // namespace sansu_fuzz
