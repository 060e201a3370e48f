// The memory host, for tests and fuzzing: the keys come from memory, the
// output reaches the screen model only, and the end of the keys ends the
// run instead of the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sansu {

// Runs the whole program on the keys, from its start-up on (program_start
// puts its globals as at start), and returns when it ends: true when it
// ended by itself (Escape at the menu), false when the keys ran out first.
bool memory_run_program(const char* keys, std::size_t length);

// Runs one routine of the program on the keys, on the console as it stands,
// the same way: true when it returned, false when the keys ran out first.
bool memory_run(void (*routine)(), const char* keys, std::size_t length);

constexpr std::size_t memory_record_size = 1 << 16;
constexpr int memory_most_pupils = 4;

// What the memory host makes of the machine, made up and repeatable; a test
// sets it before a run.
struct memory_host_state {
  // How many pauses of the prime listing a run may pass; at the pause after
  // this many the keys end there. Negative: no limit.
  int listing_pauses_left;
  // False: the keys are piped, each byte a key as it is, the line read up
  // to its line feed. True: they are typed one at a time, as on a
  // terminal: the program echoes and edits the line, a two-byte character
  // of code page 932 is one key, and full-width digits, space and minus
  // count as ASCII.
  bool keys_typed;
  // The record: its lines, each with its line feed. A test may write any
  // bytes there (a line cut off, say) before a run. It is the record of the
  // pupil chosen, the machine's own before any is.
  char record[memory_record_size];
  std::size_t record_length;
  // When set, every append fails, as on a record that cannot be written.
  bool record_fails;
  // The clock: its milliseconds move on by key_milliseconds at every key
  // taken; the local time is 2026-04-01 09:00:00 at count 0, and runs on
  // with the count.
  std::uint32_t clock;
  std::uint32_t key_milliseconds;
  // What host_entropy returns.
  std::uint64_t entropy;
  // The pupils named on the machine, none at the start of a test: their
  // names in code page 932 (a test may name some before a run), each with a
  // record of their own.
  char pupil_names[memory_most_pupils][21];
  int pupil_count;
  // As sansu --pupil: whose practice this is was given.
  bool pupil_given;
};
extern memory_host_state memory;

// The record empty and appends working, no pupil named, the clock at 0 moving 2000 ms a key,
// the entropy 0, the keys a stream: as at the start of a test.
void memory_practice_reset();

}  // namespace sansu
