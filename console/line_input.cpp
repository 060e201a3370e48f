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

// A piped line's bytes shown as they came, the line feed as the end of the
// row: a last line without a line feed still ends its row, so that what
// follows starts on a row of its own.
void echo_piped_line(const char* buffer, int length, line_end end) {
  for (int i = 0; i < length; ++i) {
    if (buffer[i] != '\n') echo_byte(static_cast<unsigned char>(buffer[i]));
  }
  if (end == line_enter) console_write("\n", 1);
}

// A typed character that went to the next row because it did not fit in
// the last column: its rub-out puts the cursor back in that empty column,
// where the next character would have gone without it.
void rub_out(int columns, bool wrapped) {
  for (int i = 0; i < columns; ++i) console_write("\b \b", 3);
  if (wrapped) move_to(cursor_row() - 1, screen_columns);
}

// On a terminal: the line editor's characters echoed as they come and
// rubbed out as they go.
line_end echo_typed_line(char* buffer, int size) {
  line_edit line;
  line_edit_begin(line, buffer, size, 0);
  for (;;) {
    typed_key key;
    if (!host_next_key(key)) {
      buffer[0] = '\0';
      return line_end_of_input;
    }
    const bool wraps = key.length == 2 && cursor_column() == screen_columns && !screen.wrap_pending;
    switch (line_edit_key(line, key)) {
      case line_event_none: break;
      case line_event_added:
        line.wrapped[line.characters - 1] = wraps;
        console_write(key.text, static_cast<std::size_t>(key.length));
        break;
      case line_event_taken_back:
        rub_out(line.widths[line.characters], line.wrapped[line.characters]);
        break;
      case line_event_cleared:
        for (int c = line.cleared - 1; c >= 0; --c) rub_out(line.widths[c], line.wrapped[c]);
        break;
      case line_event_entered:
        if (line.length < size - 1) buffer[line.length++] = '\n';
        buffer[line.length] = '\0';
        console_write("\n", 1);
        return line_enter;
      case line_event_escaped: return line_escape;
    }
  }
}

}  // namespace

int read_key() {
  typed_key key;
  if (!host_next_key(key)) end_program(0);  // the input has ended
  return key.code == line_feed_key ? enter_key : key.code;
}

line_end read_line(char* buffer, int size) {
  if (host_keys_typed()) return echo_typed_line(buffer, size);
  int length = 0;
  const line_end end = read_piped_line(buffer, size, piped_at_line_feed, length);
  if (end != line_end_of_input) echo_piped_line(buffer, length, end);
  return end;
}

void line_edit_begin(line_edit& line, char* text, int size, int kept) {
  line.text = text;
  line.size = size;
  line.length = kept;
  line.characters = kept < line_edit_characters ? kept : line_edit_characters;
  for (int c = 0; c < line.characters; ++c) {
    line.widths[c] = 1;
    line.wrapped[c] = false;
  }
  line.cleared = 0;
  text[kept] = '\0';
}

line_event line_edit_key(line_edit& line, const typed_key& key) {
  if (key.code == escape_key) return line_event_escaped;
  if (key.code == enter_key || key.code == line_feed_key) return line_event_entered;
  if (key.code == backspace_key || key.code == rubout_key) {
    if (line.characters == 0) return line_event_none;
    line.length -= line.widths[--line.characters];
    line.text[line.length] = '\0';
    return line_event_taken_back;
  }
  if (key.code == erase_line_key) {
    line.cleared = line.characters;
    line.characters = 0;
    line.length = 0;
    line.text[0] = '\0';
    return line_event_cleared;
  }
  if (key.length == 0 || key.code < 0x20) return line_event_none;
  if (line.length + key.length > line.size - 1 || line.characters >= line_edit_characters) {
    return line_event_none;
  }
  for (int i = 0; i < key.length; ++i) line.text[line.length++] = key.text[i];
  line.text[line.length] = '\0';
  line.wrapped[line.characters] = false;
  line.widths[line.characters++] = static_cast<std::uint8_t>(key.length);
  return line_event_added;
}

void line_edit_drop_last(line_edit& line) {
  if (line.characters == 0) return;
  line.length -= line.widths[--line.characters];
  line.text[line.length] = '\0';
}

line_end read_piped_line(char* buffer, int size, piped_line_end ends, int& length) {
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
    if (ends == piped_at_return_or_line_feed && (byte == enter_key || byte == line_feed_key)) break;
    if (kept < size - 1) buffer[kept++] = static_cast<char>(byte);
    if (byte == line_feed_key) break;
  }
  buffer[kept] = '\0';
  length = kept;
  return any ? end : line_end_of_input;
}

void discard_input() { host_discard_keys(); }

}  // namespace sansu
