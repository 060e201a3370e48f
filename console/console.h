// Console services: the one way the program shows anything and reads keys
// and lines. Output goes through the screen model and then to the host,
// which shows it (console/host.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/keys.h"

namespace sansu {

// A fresh console: the screen blank, the cursor home, the parser at rest.
void console_reset();

// The console's state for one run of the program. console_start gives a
// fresh console and sends kanji mode and the hidden function-key line.
// console_end shows the function-key line again; every way out of the
// program passes here, and only the first one sends anything.
void console_start();
void console_end();
// The program's one way out: console_end, then the host ends the program
// with this exit status.
[[noreturn]] void end_program(int status);

// Formatted output at the cursor. Every byte the program shows passes here.
void put(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Bytes at the cursor as they stand, without formatting.
void put_text(const char* bytes, std::size_t length);
// The cursor to a row and a column, both from 1.
void move_to(int row, int column);
void clear_screen();
int cursor_column();
int cursor_row();

// The character sets of the console: kanji mode shows two-byte Shift-JIS
// codes as full-width characters; graphic mode shows the byte 149 as a bar
// segment (and only ASCII besides).
void kanji_mode();
void graphic_mode();

// One key, not echoed: 0 to 255. Enter (and a line feed) is 13, Escape 27.
// The end of the input ends the program (end_program with status 0).
int read_key();
// How a line read ended.
enum line_end : std::uint8_t {
  line_enter,         // Enter or a line feed; from a pipe also the input's
                      // end behind the last bytes of a line
  line_escape,        // Escape: the pupil asks for the menu
  line_end_of_input,  // the input ended before the line did: nothing is kept
};
// One line of at most size - 1 bytes, the line feed kept when it fits,
// then a zero byte. What is typed is echoed.
line_end read_line(char* buffer, int size);

// The one line editor, for the exercises' numbers and practice's answers:
// a line typed key by key, edited with Backspace and Ctrl-U and ended by
// Enter or Escape, or a pipe's line read whole. What the line shows is
// the caller's: read_line echoes it as typed; an answer draws it as the
// figure it stands for.
constexpr int line_edit_characters = 256;
struct line_edit {
  char* text;      // the line, a zero byte behind it
  int size;        // its room, the zero byte included
  int length;      // its bytes
  int characters;  // its typed characters; widths[i] bytes each
  std::uint8_t widths[line_edit_characters];
  bool wrapped[line_edit_characters];  // for the echo: the character went to the next row
  int cleared;     // after Ctrl-U: the characters there were
};

// Begins a line in text of that size, its first `kept` bytes kept as
// characters of one byte each.
void line_edit_begin(line_edit& line, char* text, int size, int kept);

// What a typed key did to the line.
enum line_event : std::uint8_t {
  line_event_none,       // nothing: a control key, a key without text, no room
  line_event_added,      // its text is the line's last character
  line_event_taken_back, // Backspace: the last character is gone (widths[characters] bytes)
  line_event_cleared,    // Ctrl-U: all `cleared` characters are gone
  line_event_entered,    // Enter or a line feed: the line is given
  line_event_escaped,    // Escape
};
line_event line_edit_key(line_edit& line, const typed_key& key);
// Takes the last character back, as a key the line does not take.
void line_edit_drop_last(line_edit& line);

// How a pipe's line ends: at its line feed (kept in the line when it fits),
// or also at a carriage return, which is then not kept.
enum piped_line_end : std::uint8_t { piped_at_line_feed, piped_at_return_or_line_feed };
// From a pipe every byte up to the end of the line belongs to it, a zero
// byte too; an Escape ends it there. `length` is the bytes kept;
// line_end_of_input when no byte came.
line_end read_piped_line(char* buffer, int size, piped_line_end ends, int& length);
// Drops what is still pending: the rest of the line, and keys typed ahead
// on a terminal.
void discard_input();

// Full-width forms (JIS X 0208, in Shift-JIS) of the printable ASCII
// characters from the space to the tilde, in code order.
inline constexpr std::uint16_t fullwidth_forms[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  //  !"#$%&'
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // ()*+,-./
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 01234567
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 89:;<=>?
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // @ABCDEFG
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // HIJKLMNO
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // PQRSTUVW
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,  // XYZ[\]^_
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // `abcdefg
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // hijklmno
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // pqrstuvw
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160,          // xyz{|}~
};


// The full-width Shift-JIS form of a single-byte character: lead byte in
// the high byte, trail byte in the low byte; a byte with no full-width form
// comes back as it is. Inline: the figures call it for every digit they
// measure or draw.
inline std::uint16_t to_fullwidth(unsigned char character) {
  if (character < 0x20 || character > 0x7E) return character;
  return fullwidth_forms[character - 0x20];
}

}  // namespace sansu
