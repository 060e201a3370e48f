// Reading keys, lines and numbers, with the echo the old console gave.
#include <cstdint>

#include "shell/console/console.h"
#include "shell/console/console_internal.h"
#include "shell/console/host.h"
#include "shell/console/number_entry.h"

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
// ends it there and asks for the menu. A last line without a line feed
// still ends its row, so that what follows starts on a row of its own.
void read_piped_line(char* buffer, int size) {
  int kept = 0;
  bool any = false;
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) break;
    const int byte = key.code;
    any = true;
    if (byte == escape_key) {
      menu_asked = true;
      break;
    }
    if (kept < size - 1) buffer[kept++] = static_cast<char>(byte);
    if (byte == line_feed_key) break;
  }
  if (!any) end_program(0);  // the input has ended
  buffer[kept] = '\0';
  for (int i = 0; i < kept; ++i) {
    if (buffer[i] != '\n') echo_byte(static_cast<unsigned char>(buffer[i]));
  }
  if (!menu_asked) console_write("\n", 1);
}

void rub_out(int columns) {
  for (int i = 0; i < columns; ++i) console_write("\b \b", 3);
}

// On a terminal: typed characters echoed as they come, Backspace and
// Ctrl-U edit, Enter ends the line, Escape asks for the menu. Keys that do
// not fit are dropped.
void edit_line(char* buffer, int size) {
  int kept = 0;
  std::uint8_t widths[256];
  int characters = 0;
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) end_program(0);  // the input has ended
    if (key.code == escape_key) {
      menu_asked = true;
      break;
    }
    if (key.code == enter_key || key.code == line_feed_key) {
      if (kept < size - 1) buffer[kept++] = '\n';
      console_write("\n", 1);
      break;
    }
    if (key.code == backspace_key || key.code == rubout_key) {
      if (characters > 0) {
        const int width = widths[--characters];
        kept -= width;
        rub_out(width);
      }
      continue;
    }
    if (key.code == erase_line_key) {
      while (characters > 0) {
        const int width = widths[--characters];
        kept -= width;
        rub_out(width);
      }
      continue;
    }
    if (key.length == 0 || key.code < 0x20) continue;
    if (kept + key.length > size - 1 || characters >= 256) continue;
    for (int i = 0; i < key.length; ++i) buffer[kept++] = key.text[i];
    widths[characters++] = static_cast<std::uint8_t>(key.length);
    console_write(key.text, static_cast<std::size_t>(key.length));
  }
  buffer[kept] = '\0';
}

}  // namespace

int read_key() {
  typed_key key;
  if (!host_next_key(key)) end_program(0);  // the input has ended
  return key.code == line_feed_key ? enter_key : key.code;
}

void read_line(char* buffer, int size) {
  menu_asked = false;
  if (host_keys_typed()) {
    edit_line(buffer, size);
  } else {
    read_piped_line(buffer, size);
  }
}

bool read_number(std::int32_t& value) {
  char line[256];
  const unsigned char* p = nullptr;
  do {  // white space and whole empty lines come before the number
    read_line(line, sizeof line);
    if (menu_asked) return false;
    p = reinterpret_cast<const unsigned char*>(line);
    while (is_white_space(*p)) ++p;
  } while (*p == '\0');
  const unsigned char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
  if (*digits < '0' || *digits > '9') return false;
  return text_to_number(reinterpret_cast<const char*>(p), value);
}

void discard_input() { host_discard_keys(); }

}  // namespace sansu
