/*
 * Checks the console's screen and parser state for contradictions, and compares two ways of
 * feeding the same bytes. Both ways write to the one global screen and parser, so each pass starts
 * with a reset and the first result is copied aside before the second. The first fault ends the
 * check and is returned as text; an empty string means none was found.
 */
#include "tests/fuzz/screen_invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sansu_fuzz {

namespace {

std::string at(const char* what, int row, int column) {
  char text[96];
  std::snprintf(text, sizeof text, "%s at row %d, column %d", what, row, column);
  return text;
}

// The parser is looked at only when the screen has no fault, and the prefix tells which pass
// failed.
std::string fault_now(const char* when) {
  std::string fault = screen_fault(sansu::screen);
  if (fault.empty()) fault = parser_fault(sansu::parser_now());
  return fault.empty() ? fault : std::string(when) + ": " + fault;
}

// Cells are compared as raw bytes, so even a difference that would not show on the screen counts.
bool same_screen(const sansu::screen_state& a, const sansu::screen_state& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.row == b.row &&
         a.column == b.column && a.wrap_pending == b.wrap_pending &&
         a.graphic_mode == b.graphic_mode && a.function_line_hidden == b.function_line_hidden;
}

}  // namespace

std::string screen_fault(const sansu::screen_state& s) {
  using namespace sansu;
  if (s.row < 1 || s.row > screen_rows || s.column < 1 || s.column > screen_columns) {
    return at("cursor off the screen", s.row, s.column);
  }
  if (s.wrap_pending && s.column != screen_columns) {
    return at("wrap pending away from the last column", s.row, s.column);
  }
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      const screen_cell& cell = screen_cell_at(row, column);
      switch (cell.kind) {
        case cell_blank:
        case cell_narrow:
          break;
        case cell_bar:
          if (cell.lead != 0x95) return at("bar cell with a byte other than 0x95", row, column);
          break;
        // The column is tested before the neighbour is read, which keeps column + 1 within the
        // row. This case finds a left half alone and the next one a right half alone; both are
        // needed to prove the pairing.
        case cell_wide_left: {
          if (column == screen_columns) return at("left half of a wide character", row, column);
          const screen_cell& right = screen_cell_at(row, column + 1);
          if (right.kind != cell_wide_right) return at("wide character without its right half", row, column);
          if (right.lead != cell.lead || right.trail != cell.trail) {
            return at("halves of a wide character disagree", row, column);
          }
          break;
        }
        case cell_wide_right:
          if (column == 1 || screen_cell_at(row, column - 1).kind != cell_wide_left) {
            return at("right half of a wide character without its left half", row, column);
          }
          break;
        default:
          return at("cell of unknown kind", row, column);
      }
    }
  }
  return {};
}

std::string parser_fault(const sansu::parser_state& p) {
  using namespace sansu;
  // Takes parse_csi as the highest mode: a mode added after it would be reported here.
  if (p.mode > parse_csi) return "parser in an unknown mode";
  // A count one above parser_max_parameters is still accepted.
  if (p.parameter_count < 0 || p.parameter_count > parser_max_parameters + 1) {
    return "parser counts " + std::to_string(p.parameter_count) + " parameters";
  }
  for (int value : p.parameters) {
    if (value < 0 || value > 9999) return "parser parameter " + std::to_string(value);
  }
  return {};
}

std::string parser_input_fault(const char* bytes, std::size_t size) {
  sansu::screen_reset();
  sansu::parser_reset();
  sansu::parser_feed(bytes, size);
  std::string fault = fault_now("written at once");
  if (!fault.empty()) return fault;
  // Holds the first pass's screen, since the second pass overwrites the global one.
  static sansu::screen_state at_once;
  at_once = sansu::screen;

  sansu::screen_reset();
  sansu::parser_reset();
  // The cuts depend only on the input, so a failing input fails the same way when replayed.
  std::uint32_t mix = static_cast<std::uint32_t>(size) * 2654435761u;
  for (std::size_t done = 0; done < size;) {
    mix = mix * 1103515245u + 12345u + static_cast<std::uint8_t>(bytes[done]);
    // Uses the upper bits because the low bits of such a generator repeat quickly. If mix >> 16 is
    // 35, then 35 % 16 = 3 and the piece is 4 bytes.
    std::size_t piece = 1 + (mix >> 16) % 16;
    if (piece > size - done) piece = size - done;
    sansu::parser_feed(bytes + done, piece);
    done += piece;
    fault = fault_now("written in pieces");
    if (!fault.empty()) return fault + " (after " + std::to_string(done) + " bytes)";
  }
  if (!same_screen(at_once, sansu::screen)) {
    return "bytes written in pieces leave another screen than written at once";
  }
  return {};
}

}  // namespace sansu_fuzz
