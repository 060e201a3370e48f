// The memory host, for tests and fuzzing: the keys come from memory, the
// output reaches the screen model only, and the end of the keys ends the
// run instead of the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sansu {

// How many pauses of the prime listing a run may pass; at the pause after
// this many the keys end there. Negative: no limit.
extern int memory_listing_pauses_left;

// False: the keys are piped, each byte a key as it is, the line read up to
// its line feed. True: they are typed one at a time, as on a terminal: the
// program echoes and edits the line, a two-byte character of code page 932
// is one key, and full-width digits, space and minus count as ASCII.
extern bool memory_keys_typed;

// Runs the whole program on the keys, from its start-up on (program_start
// puts its globals as at start), and returns when it ends: true when it
// ended by itself (Escape at the menu), false when the keys ran out first.
bool memory_run_program(const char* keys, std::size_t length);

// Runs one routine of the program on the keys, on the console as it stands,
// the same way: true when it returned, false when the keys ran out first.
bool memory_run(void (*routine)(), const char* keys, std::size_t length);

// What practice takes from the machine, made up and repeatable.
//
// The record: its lines, each with its line feed, in memory_record. A test
// may write any bytes there (a line cut off, say) before a run.
constexpr std::size_t memory_record_size = 1 << 16;
extern char memory_record[memory_record_size];
extern std::size_t memory_record_length;
// When set, every append fails, as on a record that cannot be written.
extern bool memory_record_fails;
// The clock: its milliseconds move on by memory_key_milliseconds at every
// key taken; the local time is 2026-04-01 09:00:00 at count 0, and runs on
// with the count.
extern std::uint32_t memory_clock;
extern std::uint32_t memory_key_milliseconds;
// What host_entropy returns.
extern std::uint64_t memory_entropy;
// The pupils named on the machine, none at the start of a test: their
// names in code page 932 (a test may name some before a run), each with a
// record of their own. memory_record is the record of the pupil chosen,
// the machine's own before any is.
constexpr int memory_most_pupils = 4;
extern char memory_pupil_names[memory_most_pupils][21];
extern int memory_pupil_count;
// As sansu --pupil: whose practice this is was given.
extern bool memory_pupil_given;

// The record empty and appends working, no pupil named, the clock at 0 moving 2000 ms a key,
// the entropy 0, the keys a stream: as at the start of a test.
void memory_practice_reset();

}  // namespace sansu
