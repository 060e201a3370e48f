#include "console/console_parser.h"

#include <array>
#include <cstring>

#include "console/keys.h"
#include "console/screen.h"

namespace sansu {

namespace {

// The parser's state between writes.
parser_state parser;

constexpr std::uint8_t escape = escape_key;
constexpr int parameter_limit = 9999;
constexpr std::uint8_t spoiled = 1;  // private_marker of a sequence that does nothing

void to_ground() { parser.mode = parse_ground; }

void start_csi() {
  parser.mode = parse_csi;
  parser.private_marker = 0;
  parser.parameter_count = 0;
  for (int& p : parser.parameters) p = 0;
}

int parameter(int index, int missing) {
  if (index >= parser.parameter_count || parser.parameters[index] == 0) return missing;
  return parser.parameters[index];
}

void finish_csi(std::uint8_t final_byte) {
  to_ground();
  if (parser.private_marker == '>') {
    if (parameter(0, 0) == 1 && final_byte == 'h') screen.function_line_hidden = true;
    if (parameter(0, 0) == 1 && final_byte == 'l') screen.function_line_hidden = false;
    return;
  }
  if (parser.private_marker != 0) return;
  if (final_byte == 'H' || final_byte == 'f') {
    screen_move_to(parameter(0, 1), parameter(1, 1));
  } else if (final_byte == 'J' && parameter(0, 0) == 2) {
    screen_clear();
  }
}

// One byte inside ESC "[" ... : parameters, separators, a private marker,
// the final byte. Anything else abandons the sequence and is read afresh.
bool csi_byte(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    if (parser.parameter_count == 0) parser.parameter_count = 1;
    if (parser.parameter_count <= parser_max_parameters) {
      int& p = parser.parameters[parser.parameter_count - 1];
      p = p * 10 + (byte - '0');
      if (p > parameter_limit) p = parameter_limit;
    }
    return true;
  }
  if (byte == ';') {
    if (parser.parameter_count == 0) parser.parameter_count = 1;
    if (parser.parameter_count <= parser_max_parameters) ++parser.parameter_count;
    return true;
  }
  if (byte >= 0x3A && byte <= 0x3F) {
    // A private marker stands first; anywhere else such a byte spoils the
    // sequence, which is then swallowed whole and does nothing.
    const bool marker = byte >= 0x3C && parser.parameter_count == 0 && parser.private_marker == 0;
    parser.private_marker = marker ? byte : spoiled;
    return true;
  }
  if (byte >= 0x20 && byte <= 0x2F) return true;  // intermediate bytes: kept out of the way
  if (byte >= 0x40 && byte <= 0x7E) {
    finish_csi(byte);
    return true;
  }
  to_ground();
  return false;
}

void control(std::uint8_t byte) {
  if (byte == '\n') {
    screen_line_feed();
  } else if (byte == '\r') {
    screen_carriage_return();
  } else if (byte == '\b') {
    screen_backspace();
  } else if (byte == escape) {
    parser.mode = parse_escape;
  }
  // every other control code is consumed without effect
}

void ground(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) {
    control(byte);
  } else if (!screen.graphic_mode && is_sjis_lead(byte)) {
    parser.lead = byte;
    parser.mode = parse_trail;
  } else {
    screen_put_single_run(&byte, 1);  // in graphic mode byte 0x95 is a bar
  }
}

// Returns false when the byte did not belong to the state and must be read
// again from the ground state.
bool step(std::uint8_t byte) {
  switch (parser.mode) {
    case parse_ground:
      ground(byte);
      return true;
    case parse_trail: {
      to_ground();
      if (is_sjis_trail(byte)) {
        const std::uint8_t pair[2] = {parser.lead, byte};
        screen_put_wide_run(pair, 1);
        return true;
      }
      const std::uint8_t lost = '?';  // a lead byte without its trail byte
      screen_put_single_run(&lost, 1);
      return false;
    }
    case parse_escape:
      if (byte == ')') {
        parser.mode = parse_charset;
      } else if (byte == '[') {
        start_csi();
      } else {
        to_ground();
        return byte >= 0x20 && byte != 0x7F;  // a control code ends the sequence and counts
      }
      return true;
    case parse_charset:
      to_ground();
      if (byte == '0') {
        screen.graphic_mode = false;
      } else if (byte == '3') {
        screen.graphic_mode = true;
      } else if (byte < 0x20) {
        return false;
      }
      return true;
    case parse_csi:
      return csi_byte(byte);
  }
  to_ground();
  return true;
}

// The bytes that the ground state shows in one cell each: in kanji mode
// all but the control codes and the lead bytes, in graphic mode all but the
// control codes (byte 0x95 a bar segment).
constexpr std::uint8_t single_in_kanji = 1;
constexpr std::uint8_t single_in_graphic = 2;
constexpr std::array<std::uint8_t, 256> single_bytes = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (int b = 0x20; b < 256; ++b) {
    if (b == 0x7F) continue;
    kinds[b] = single_in_graphic;
    if (!is_sjis_lead(static_cast<std::uint8_t>(b))) kinds[b] |= single_in_kanji;
  }
  return kinds;
}();

// True when all eight bytes are printable ASCII, 0x20 to 0x7E: shown in one
// cell each in either mode. Unsigned arithmetic, wrapping by design.
bool eight_printable(const std::uint8_t* bytes) {
  std::uint64_t x;
  std::memcpy(&x, bytes, sizeof x);
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  const std::uint64_t below_space = (x - ones * 0x20) & ~x & highs;
  const std::uint64_t above_tilde = ((x + ones * (0x7F - 0x7E)) | x) & highs;
  return (below_space | above_tilde) == 0;
}

// How many bytes from here the ground state shows in one cell each.
std::size_t single_run(const std::uint8_t* bytes, std::size_t length) {
  const std::uint8_t kind = screen.graphic_mode ? single_in_graphic : single_in_kanji;
  std::size_t n = 0;
  while (n + 8 <= length && eight_printable(bytes + n)) n += 8;
  while (n < length && (single_bytes[bytes[n]] & kind) != 0) ++n;
  return n;
}

// How many whole two-byte characters follow from here in kanji mode.
std::size_t wide_run(const std::uint8_t* bytes, std::size_t length) {
  if (screen.graphic_mode) return 0;
  std::size_t n = 0;
  while (2 * n + 1 < length && is_sjis_lead(bytes[2 * n]) && is_sjis_trail(bytes[2 * n + 1])) ++n;
  return n;
}

}  // namespace

const parser_state& parser_now() { return parser; }

void parser_reset() { parser = parser_state{}; }

// In the ground state a run of one-byte characters goes to the screen in
// one piece, and so does a run of whole two-byte characters, and a control
// code takes effect at once; every other byte takes one step of the state
// machine, and the rest of a control sequence is read in one loop.
void parser_feed(const char* bytes, std::size_t length) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes);
  std::size_t i = 0;
  while (i < length) {
    if (parser.mode == parse_ground) {
      const std::size_t run = single_run(p + i, length - i);
      if (run > 0) {
        screen_put_single_run(p + i, run);
        i += run;
        continue;
      }
      if (p[i] < 0x20) {
        control(p[i++]);
        continue;
      }
      const std::size_t pairs = wide_run(p + i, length - i);
      if (pairs > 0) {
        screen_put_wide_run(p + i, pairs);
        i += 2 * pairs;
        continue;
      }
    }
    if (parser.mode == parse_csi) {  // the rest of a control sequence, in one loop
      while (i < length && parser.mode == parse_csi) {
        const std::uint8_t byte = p[i++];
        if (!csi_byte(byte)) ground(byte);
      }
      continue;
    }
    const std::uint8_t byte = p[i++];
    if (!step(byte)) ground(byte);
  }
}

}  // namespace sansu
