// One run of the practice program in-process on the memory host. The first
// two bytes set the run up, the rest are the keys:
//
//   byte 0, bit 0      keys typed one at a time (else piped)
//   byte 0, bits 1-3   the level every topic starts at, taken modulo the
//                      most levels + 1 (0: where the record leaves it)
//   byte 0, bit 4      the first round's code "abc" (else a fresh code)
//   byte 0, bit 5      every append to the record fails
//   byte 0, bit 6      the record starts with a few lines of an earlier day
//   byte 0, bit 7      the working written step by step (--steps), every
//                      step when byte 1 is odd (--steps=all)
//   byte 1             the host's entropy, for fresh codes
//
// Input shorter than two bytes runs with the bytes it has as the header
// and no keys.
#pragma once

#include <cstddef>
#include <string>

namespace sansu_fuzz {

// Number of header bytes in front of the keys.
constexpr std::size_t practice_header_size = 2;

// Starts practice afresh as the header asks, runs it on the keys and
// returns when they end or Escape ends it at the practice menu. True when
// the program ended by itself.
bool run_practice_input(const char* bytes, std::size_t length);

// Empty when the memory host's record holds only whole lines, each a
// setting's ("#setting", its name and value) or of seven tab-separated
// fields, the first a date and time and the last the seconds taken; else
// the first fault found.
std::string record_fault();

}  // namespace sansu_fuzz
