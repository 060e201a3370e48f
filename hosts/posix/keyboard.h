// The keyboard of the POSIX host: bytes from standard input, a terminal's
// keys decoded into code page 932. It implements the key functions of
// shell/console/host.h.
#pragma once

namespace sansu {

// Saves the terminal's mode and turns its echo and line editing off.
void keyboard_start();
// Turns echo and line editing off again, after a stop.
void keyboard_resume();
// Gives the terminal its saved mode back, unless the program is in the
// background. Safe to call more than once.
void keyboard_restore();
// The same without waiting for the terminal's output to drain; safe in a
// signal handler.
void keyboard_restore_at_once();

// The next byte of standard input, -1 at its end.
int keyboard_byte();

// The column in the terminal's answer to a cursor position request
// (ESC [ row ; column R), waited for up to wait_ms. False when the keyboard
// is no terminal or no answer came. Keys typed meanwhile stay for the
// program.
bool keyboard_cursor_column(int wait_ms, int& column);

}  // namespace sansu
