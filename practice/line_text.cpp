/*
 * Builds a pupil's line piece by piece in a fixed buffer. A caller starts a writer, then loops on
 * write_to_blank, adding a text or a number after each true return, until false ends the line. The
 * text goes through add_byte, which drops what no longer fits.
 */
#include "practice/line_text.h"

#include <charconv>
#include <cstdint>

#include "console/console.h"

namespace sansu {

line_writer start_line(const char* line, char (&out)[line_capacity]) { return {out, 0, line}; }

bool write_to_blank(line_writer& w) {
  for (const char*& c = w.rest; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    // A two-byte character is copied whole: its second byte may be "%".
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      add_byte(w, *c);
      // A lead byte with nothing after it is copied alone, so the scan cannot step past the NUL.
      if (c[1] == '\0') continue;
      add_byte(w, *++c);
    } else if (*c == '%' && c[1] == 's') {
      c += 2;
      return true;
    } else {
      add_byte(w, *c);
    }
  }
  w.out[w.at] = '\0';
  return false;
}

void add_byte(line_writer& w, char c) {
  // The last byte is kept back for the NUL.
  if (w.at < line_capacity - 1) w.out[w.at++] = c;
}

void add_text(line_writer& w, const char* text) {
  while (*text != '\0') add_byte(w, *text++);
}

void add_wide(line_writer& w, std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* p = digits; p < end; ++p) {
    const std::uint16_t wide = to_fullwidth(static_cast<unsigned char>(*p));
    add_byte(w, static_cast<char>(wide >> 8));
    add_byte(w, static_cast<char>(wide & 0xFF));
  }
}

void add_fraction(line_writer& w, std::int64_t numerator, std::int64_t denominator) {
  add_wide(w, numerator);
  add_text(w, "／");
  add_wide(w, denominator);
}

}  // namespace sansu
