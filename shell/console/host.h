// What the program asks of the machine it runs on. Each host (the POSIX
// terminal and stream, the web page, memory for the tests) implements these
// free functions once; the build links exactly one of them.
#pragma once

#include <cstddef>

#include "shell/console/keys.h"

namespace sansu {

struct typed_key {
  int code;        // the byte of a single-byte key, key_other, or the first
                   // byte of a typed character in code page 932
  char text[2];    // the character in code page 932, when it is one
  int length;      // 0 when the key is no character
};

// For the hosts whose keys are typed: an input method left on types the
// digits, the space and the minus sign full width; as keys they count as
// their ASCII forms. Other keys stay as they are.
void fold_fullwidth(typed_key& key);

// The next key. When none is waiting the host first shows the screen as it
// stands (draws it, or sends on what the stream holds), then waits. False
// at the end of input.
bool host_next_key(typed_key& key);

// True when keys are typed one at a time (the program echoes and edits the
// line itself); false for a stream of bytes, where every byte up to the
// line feed belongs to the line and each byte is a key as it is.
bool host_keys_typed();

// Drops keys typed ahead of the program.
void host_discard_keys();

// The console's bytes, exactly as the program wrote them, after the screen
// model has taken them.
void host_write(const char* bytes, std::size_t length);

// Gives back what the host took (the terminal's mode, its screen) and ends
// the program with this exit status.
[[noreturn]] void host_finish(int status);

}  // namespace sansu
