// One run of the whole program in-process: the bytes are every key and line
// typed from the start, the output goes to the screen model, and the end of
// the bytes ends the run.
#pragma once

#include <cstddef>

namespace sansu_fuzz {

// How many pauses of the prime listing a run may pass. Every screen of
// primes costs about the same, a few tens of microseconds, and is made the
// same way; a run that holds a key through thousands of pauses only spends
// the fuzzer's time on more of what the first pauses already reach. At the
// pause after this many the run ends as if the keys had ended there.
constexpr int listing_pause_limit = 16;

// Starts the program afresh (its globals as at start-up), runs it on the
// keys and returns when they end or Escape ends it at the menu. True when
// the program ended by itself.
bool run_program_input(const char* keys, std::size_t length);

}  // namespace sansu_fuzz
