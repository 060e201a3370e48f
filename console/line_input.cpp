// Reading keys and lines, with the echo the console gives typed keys.
#include <cstdint>

#include "console/console.h"
#include "console/console_internal.h"
#include "console/host.h"
#include "console/screen.h"

namespace sansu {

namespace {

// A typed control character is shown as a caret and a letter, never raw.
void echo_byte(unsigned char byte) {
  if (byte < 0x20 || byte == 0x7F) {
    const char shown[2] = {'^', static_cast<char>(byte ^ 0x40)};
    console_write(shown, 2);
  } else {
    const char raw = static_cast<char>(byte);
    console_write(&raw, 1);
  }
}

// From a pipe every byte up to the line feed belongs to the line; an Escape
// ends it there. A last line without a line feed still ends its row, so
// that what follows starts on a row of its own.
line_end read_piped_line(char* buffer, int size) {
  int kept = 0;
  bool any = false;
  line_end end = line_enter;
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) break;
    const int byte = key.code;
    any = true;
    if (byte == escape_key) {
      end = line_escape;
      break;
    }
    if (kept < size - 1) buffer[kept++] = static_cast<char>(byte);
    if (byte == line_feed_key) break;
  }
  buffer[kept] = '\0';
  if (!any) return line_end_of_input;
  for (int i = 0; i < kept; ++i) {
    if (buffer[i] != '\n') echo_byte(static_cast<unsigned char>(buffer[i]));
  }
  if (end == line_enter) console_write("\n", 1);
  return end;
}

// A typed character that went to the next row because it did not fit in
// the last column: its rub-out puts the cursor back in that empty column,
// where the next character would have gone without it.
void rub_out(int columns, bool wrapped) {
  for (int i = 0; i < columns; ++i) console_write("\b \b", 3);
  if (wrapped) move_to(cursor_row() - 1, screen_columns);
}

// On a terminal: typed characters echoed as they come, Backspace and
// Ctrl-U edit, Enter or Escape ends the line. Keys that do not fit are
// dropped.
line_end edit_line(char* buffer, int size) {
  int kept = 0;
  std::uint8_t widths[256];
  bool wrapped[256];
  int characters = 0;
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) {
      buffer[0] = '\0';
      return line_end_of_input;
    }
    if (key.code == escape_key) {
      buffer[kept] = '\0';
      return line_escape;
    }
    if (key.code == enter_key || key.code == line_feed_key) {
      if (kept < size - 1) buffer[kept++] = '\n';
      buffer[kept] = '\0';
      console_write("\n", 1);
      return line_enter;
    }
    if (key.code == backspace_key || key.code == rubout_key) {
      if (characters > 0) {
        const int width = widths[--characters];
        kept -= width;
        rub_out(width, wrapped[characters]);
      }
      continue;
    }
    if (key.code == erase_line_key) {
      while (characters > 0) {
        const int width = widths[--characters];
        kept -= width;
        rub_out(width, wrapped[characters]);
      }
      continue;
    }
    if (key.length == 0 || key.code < 0x20) continue;
    if (kept + key.length > size - 1 || characters >= 256) continue;
    for (int i = 0; i < key.length; ++i) buffer[kept++] = key.text[i];
    wrapped[characters] =
        key.length == 2 && cursor_column() == screen_columns && !screen.wrap_pending;
    widths[characters++] = static_cast<std::uint8_t>(key.length);
    console_write(key.text, static_cast<std::size_t>(key.length));
  }
}

}  // namespace

int read_key() {
  typed_key key;
  if (!host_next_key(key)) end_program(0);  // the input has ended
  return key.code == line_feed_key ? enter_key : key.code;
}

line_end read_line(char* buffer, int size) {
  return host_keys_typed() ? edit_line(buffer, size) : read_piped_line(buffer, size);
}

void discard_input() { host_discard_keys(); }

}  // namespace sansu
