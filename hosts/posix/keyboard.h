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
// background. Safe to call more than once, and in a signal handler: no
// change of the mode waits for the terminal's output to drain.
void keyboard_restore();

// The next byte of standard input, -1 at its end.
int keyboard_byte();

// Standard input is the terminal standard output writes to, so that the
// terminal's answers to what is written come back as input.
bool keyboard_hears_screen();

// The column in the terminal's answer to a cursor position request
// (ESC [ row ; column R), waited for up to wait_ms. False when the keyboard
// does not hear the screen or no answer came; an answer that comes later is
// dropped wherever it arrives. Keys typed meanwhile stay for the program.
bool keyboard_cursor_column(int wait_ms, int& column);

}  // namespace sansu
