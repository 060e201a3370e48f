// The keys: the codes the program acts on, as read_key gives them, and a
// key as the hosts deliver it.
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

// A key as a host delivers it.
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

}  // namespace sansu
