// Console services: the one way the program shows anything and reads keys
// and lines. Output goes through the screen model and then to the host,
// which shows it (shell/console/host.h).
#pragma once

#include <cstdint>

namespace sansu {

// A fresh console: the screen blank, the cursor home, the parser at rest.
void console_reset();

// Formatted output at the cursor. Every byte the program shows passes here.
void put(const char* format, ...) __attribute__((format(printf, 1, 2)));
void clear_screen();
int cursor_column();
int cursor_row();

// One key, not echoed: 0 to 255. Enter (and a line feed) is 13, Escape 27.
int read_key();
// One line of at most size - 1 bytes, the line feed kept when it fits,
// then a zero byte. What is typed is echoed.
void read_line(char* buffer, int size);
// One decimal number, white space and empty lines skipped first; false
// when the line holds no number. The rest of the line is dropped.
bool read_number(std::int32_t& value);
// Drops what is still pending: the rest of the line, and keys typed ahead
// on a terminal.
void discard_input();

// The full-width Shift-JIS form of a single-byte character: lead byte in
// the high byte, trail byte in the low byte.
std::uint16_t to_fullwidth(unsigned char character);

// Standard input has ended: the program ends as Escape at the menu ends it.
[[noreturn]] void end_of_input();

}  // namespace sansu
