// The keyboard of the POSIX host: bytes from standard input, a terminal's
// keys decoded into code page 932. It implements host_keys_typed and
// host_discard_keys of console/host.h.
#pragma once

#include "console/host.h"

namespace sansu {

// Saves the terminal's mode and turns its echo and line editing off.
void keyboard_start();
// Turns echo and line editing off again, after a stop.
void keyboard_resume();
// Gives the terminal its saved mode back, unless the program is in the
// background. Safe to call more than once, and in a signal handler: no
// change of the mode waits for the terminal's output to drain.
void keyboard_restore();

// Bytes are waiting to be read as keys.
bool keyboard_has_bytes();
// The next key, waited for: a pipe's bytes one by one as they are; on a
// terminal a key's sequence as one key_other, a character of the locale in
// code page 932, a cursor position report as nothing at all. False at the
// end of input.
bool keyboard_read_key(typed_key& key);

}  // namespace sansu
