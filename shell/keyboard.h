// The keyboard: bytes from standard input, a terminal's keys decoded.
#pragma once

#include <cstddef>

namespace sansu {

// A key with no code of its own (an arrow, a function key, Alt with a key).
constexpr int key_other = 0;

struct typed_key {
  int code;        // the byte of a single-byte key, key_other, or the first
                   // byte of a typed character in code page 932
  char text[2];    // the character in code page 932, when it is one
  int length;      // 0 when the key is no character
};

// Saves the terminal's mode and turns its echo and line editing off.
void keyboard_start();
// Keys from memory instead of standard input (tests and fuzzing).
void keyboard_start_memory(const char* keys, std::size_t length);
bool keyboard_in_memory();
// Gives the terminal its saved mode back. Safe to call more than once.
void keyboard_restore();
bool keyboard_is_terminal();

// The next byte of standard input, -1 at its end.
int keyboard_byte();
// The next key; false at the end of input.
bool keyboard_read(typed_key& key);
// Drops keys typed ahead on a terminal.
void keyboard_discard();

}  // namespace sansu
