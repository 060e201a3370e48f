// How the figure routines write their rows, shared by the files of
// figures/ only. Each piece of a row is written once, here: to the console
// when a figure is drawn, or only counted while it is measured. In code
// page 932 a character's bytes are its columns, so a piece takes as many
// columns as it writes bytes.
#pragma once

#include "figures/figures.h"

namespace sansu {

// Starts row `row` below origin_row (numerator_row, middle_row or
// denominator_row) at column origin_col + 1.
void row_start(int row);

// A piece of a row: a format as put takes it, with at most two "%s" or
// "%4s" conversions for the texts it is given, and the columns it takes,
// counted from the format once, when the program is compiled: its own
// bytes but the line feed, and the least each text takes.
struct row_piece {
  const char* format;
  int columns = 0;
  int widths[2] = {0, 0};
  consteval row_piece(const char* text) : format(text) {
    int next = 0;
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p != '%') {
        if (*p != '\n') ++columns;
        continue;
      }
      int width = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
      widths[next++] = width;
    }
  }
};
void row_put(const row_piece& piece, const char* first = nullptr, const char* second = nullptr);
// The bar of a fraction: six segments, with a line feed behind when asked.
void row_bar(bool line_feed);

// The pieces both kinds of figure write: a numerator or a denominator
// over or under its bar, with its line feed; the middle row in front of a
// bar, the whole part when it is not zero, else as many blanks.
void fraction_term(const number_slot& term);
void whole_part(const number_slot& whole);

}  // namespace sansu
