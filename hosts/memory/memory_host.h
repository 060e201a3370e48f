// The memory host, for tests and fuzzing: the keys come from memory, the
// output reaches the screen model only, and the end of the keys ends the
// run instead of the process.
#pragma once

#include <cstddef>

namespace sansu {

// How many pauses of the prime listing a run may pass; at the pause after
// this many the keys end there. Negative: no limit.
extern int memory_listing_pauses_left;

// Runs the whole program on the keys, from its start-up on (program_start
// puts its globals as at start), and returns when it ends: true when it
// ended by itself (Escape at the menu), false when the keys ran out first.
bool memory_run_program(const char* keys, std::size_t length);

// Runs one routine of the program on the keys, on the console as it stands,
// the same way: true when it returned, false when the keys ran out first.
bool memory_run(void (*routine)(), const char* keys, std::size_t length);

}  // namespace sansu
