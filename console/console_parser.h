// The console's byte parser: sorts every byte the program prints into a
// control code, a part of an escape sequence, or a character, and drives the
// screen model. One state machine; a two-byte character split across two
// writes joins up.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sansu {

enum parser_mode : std::uint8_t {
  parse_ground,
  parse_trail,     // a Shift-JIS lead byte waits for its trail byte
  parse_escape,    // after ESC
  parse_charset,   // after ESC ")"
  parse_csi,       // after ESC "["
};

constexpr int parser_max_parameters = 4;

struct parser_state {
  parser_mode mode;
  std::uint8_t lead;
  std::uint8_t private_marker;  // '>' or '?' right after ESC "[", else 0
  int parameter_count;
  int parameters[parser_max_parameters];
};

// The parser's state, for the checks of the fuzz targets.
const parser_state& parser_now();

void parser_reset();
void parser_feed(const char* bytes, std::size_t length);

// Shift-JIS lead bytes: 0x81 to 0x9F and 0xE0 to 0xFC.
constexpr bool is_sjis_lead(std::uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
constexpr bool is_sjis_trail(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

}  // namespace sansu
