// The codes of the keys the program acts on, as read_key gives them and the
// hosts deliver them.
#pragma once

namespace sansu {

// A key with no code of its own (an arrow, a function key, Alt with a key).
constexpr int key_other = 0;
constexpr int backspace_key = 8;
constexpr int line_feed_key = 10;
constexpr int enter_key = 13;
constexpr int erase_line_key = 21;  // Ctrl-U
// The Escape key; the same byte begins every sequence the console is sent.
constexpr int escape_key = 27;
constexpr int space_key = 32;
constexpr int rubout_key = 127;

}  // namespace sansu
