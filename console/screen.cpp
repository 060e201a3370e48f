#include "console/screen.h"

#include <cstring>

namespace sansu {

screen_state screen;

namespace {

void blank_row(int row) {
  std::memset(screen.cells[row - 1], 0, sizeof screen.cells[row - 1]);
}

// Going below the last row scrolls everything up one row.
void next_row() {
  if (screen.row < screen_rows) {
    ++screen.row;
    return;
  }
  std::memmove(screen.cells[0], screen.cells[1], sizeof screen.cells[0] * (screen_rows - 1));
  blank_row(screen_rows);
}

// Writing over one half of a wide character blanks its other half.
void break_wide(int row, int column) {
  screen_cell& cell = screen.cells[row - 1][column - 1];
  if (cell.kind == cell_wide_left && column < screen_columns) {
    screen.cells[row - 1][column] = screen_cell{};
  } else if (cell.kind == cell_wide_right && column > 1) {
    screen.cells[row - 1][column - 2] = screen_cell{};
  }
}

void set_cell(int column, screen_cell value) {
  break_wide(screen.row, column);
  screen.cells[screen.row - 1][column - 1] = value;
}

// Before a printable character: take the deferred wrap.
void take_wrap() {
  if (screen.wrap_pending) {
    screen.wrap_pending = false;
    screen.column = 1;
    next_row();
  }
}

// After writing `width` columns from the cursor.
void advance(int width) {
  if (screen.column + width > screen_columns) {
    screen.column = screen_columns;
    screen.wrap_pending = true;
  } else {
    screen.column += width;
  }
}

// Before a wide character: the deferred wrap, and a new row when only the
// last column is left (a wide character that does not fit there wraps).
void start_wide() {
  take_wrap();
  if (screen.column == screen_columns) {
    set_cell(screen.column, screen_cell{});
    screen.column = 1;
    next_row();
  }
}

}  // namespace

void screen_reset() {
  std::memset(&screen, 0, sizeof screen);
  screen.row = 1;
  screen.column = 1;
}

void screen_clear() {
  std::memset(screen.cells, 0, sizeof screen.cells);
  screen_move_to(1, 1);
}

// The one place that places the cursor directly; it clamps to the screen
// and drops a pending wrap.
void screen_move_to(int row, int column) {
  screen.row = row < 1 ? 1 : (row > screen_rows ? screen_rows : row);
  screen.column = column < 1 ? 1 : (column > screen_columns ? screen_columns : column);
  screen.wrap_pending = false;
}

// A line feed right after a full row moves down one row only: the row
// already ended, the pending wrap and the feed are the same move.
void screen_line_feed() {
  screen.wrap_pending = false;
  screen.column = 1;
  next_row();
}

void screen_carriage_return() { screen_move_to(screen.row, 1); }

// Back one column; from column 1 to the end of the row above. With a wrap
// pending the cursor already stands on the last character written.
void screen_backspace() {
  if (screen.wrap_pending) {
    screen.wrap_pending = false;
  } else if (screen.column > 1) {
    --screen.column;
  } else if (screen.row > 1) {
    --screen.row;
    screen.column = screen_columns;
  }
}

// A row at a time. Between the two ends of what is written on a row every
// cell is written over, so only the ends can break a wide character whose
// other half stays.
void screen_put_single_run(const std::uint8_t* bytes, std::size_t length) {
  const std::uint8_t bar = screen.graphic_mode ? 0x95 : 0;  // 0: none, no control code comes here
  while (length > 0) {
    take_wrap();
    const std::size_t room = static_cast<std::size_t>(screen_columns - screen.column + 1);
    const std::size_t n = length < room ? length : room;
    const int first = screen.column;
    const int last = first + static_cast<int>(n) - 1;
    break_wide(screen.row, first);
    break_wide(screen.row, last);
    screen_cell* cell = &screen.cells[screen.row - 1][first - 1];
    if (bar == 0) {  // the common case, in a loop the compiler widens
      for (std::size_t i = 0; i < n; ++i) cell[i] = screen_cell{cell_narrow, bytes[i], 0};
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        cell[i] = screen_cell{bytes[i] == bar ? cell_bar : cell_narrow, bytes[i], 0};
      }
    }
    advance(last - first + 1);
    bytes += n;
    length -= n;
  }
}

// A row at a time, the ends of what is written on a row checked as for a
// run of single bytes.
void screen_put_wide_run(const std::uint8_t* pairs, std::size_t count) {
  while (count > 0) {
    start_wide();
    const std::size_t room = static_cast<std::size_t>(screen_columns - screen.column + 1) / 2;
    const std::size_t n = count < room ? count : room;
    const int first = screen.column;
    const int last = first + 2 * static_cast<int>(n) - 1;
    break_wide(screen.row, first);
    break_wide(screen.row, last);
    screen_cell* cell = &screen.cells[screen.row - 1][first - 1];
    for (std::size_t i = 0; i < n; ++i) {
      cell[2 * i] = screen_cell{cell_wide_left, pairs[2 * i], pairs[2 * i + 1]};
      cell[2 * i + 1] = screen_cell{cell_wide_right, pairs[2 * i], pairs[2 * i + 1]};
    }
    advance(last - first + 1);
    pairs += 2 * n;
    count -= n;
  }
}

}  // namespace sansu
