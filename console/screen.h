// The screen model: what the 80 by 25 text console shows and where its cursor
// stands. Every byte the program prints reaches it through the byte parser;
// the front ends only show it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/geometry.h"

namespace sansu {

enum cell_kind : std::uint8_t {
  cell_blank,       // nothing written, or cleared
  cell_narrow,      // one byte, one column
  cell_wide_left,   // first column of a two-byte character (both bytes kept here)
  cell_wide_right,  // second column of a two-byte character
  cell_bar,         // graphic-mode bar segment (byte 0x95)
};

struct screen_cell {
  std::uint8_t kind;
  std::uint8_t lead;   // the byte of a narrow cell, the lead byte of a wide one
  std::uint8_t trail;  // the trail byte of a wide cell
};

struct screen_state {
  screen_cell cells[screen_rows][screen_columns];
  int row;        // 1 to screen_rows
  int column;     // 1 to screen_columns
  bool wrap_pending;  // column 80 was written; the next character starts a new row
  bool graphic_mode;
  bool function_line_hidden;
};

extern screen_state screen;

void screen_reset();
void screen_clear();
void screen_move_to(int row, int column);
void screen_line_feed();
void screen_carriage_return();
void screen_backspace();
// Each of `length` bytes in a cell of its own at the cursor, the cursor
// moved on and wrapped as a terminal does; in graphic mode byte 0x95 as a
// bar segment. No control codes.
void screen_put_single_run(const std::uint8_t* bytes, std::size_t length);
// `count` characters of two bytes each (lead, trail), two cells each; one
// that does not fit at the end of a row starts the next.
void screen_put_wide_run(const std::uint8_t* pairs, std::size_t count);

inline const screen_cell& screen_cell_at(int row, int column) {
  return screen.cells[row - 1][column - 1];
}

}  // namespace sansu
