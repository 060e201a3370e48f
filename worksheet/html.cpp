#include "worksheet/html.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "console/host.h"

namespace sansu {

html_buffer html_gathered = {};

void html_put(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (html_gathered.length == sizeof html_gathered.bytes) html_flush();
    std::size_t n = sizeof html_gathered.bytes - html_gathered.length;
    if (n > length) n = length;
    std::memcpy(html_gathered.bytes + html_gathered.length, bytes, n);
    html_gathered.length += n;
    bytes += n;
    length -= n;
  }
}

namespace {

// The decimal digits of a magnitude, most significant first; returns how
// many.
int digits_of(std::int64_t value, char (&digits)[20]) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
}

}  // namespace

void html_flush() {
  if (html_gathered.length > 0) host_document_write(html_gathered.bytes, html_gathered.length);
  html_gathered.length = 0;
}


void html_escaped(std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': html_text("&amp;"); break;
      case '<': html_text("&lt;"); break;
      case '>': html_text("&gt;"); break;
      case '"': html_text("&quot;"); break;
      case '\'': html_text("&#39;"); break;
      default: html_put(&c, 1);
    }
  }
}

void html_number(std::int64_t value) {
  char digits[20];
  const int count = digits_of(value, digits);
  if (value < 0) html_text("-");
  html_put(digits, static_cast<std::size_t>(count));
}

void html_mm(int tenths) {
  html_number(tenths / 10);
  if (tenths % 10 != 0) {
    const char decimal[2] = {'.', static_cast<char>('0' + tenths % 10)};
    html_put(decimal, 2);
  }
  html_text("mm");
}

namespace {

// The code point that starts at text[i] and its length in bytes; 0 where
// the bytes there are no UTF-8 (a stray or missing trail byte, an overlong
// form, a surrogate, a value past U+10FFFF).
std::size_t decode_utf8(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    code = lead & 0x1Fu;
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    code = lead & 0x0Fu;
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    code = lead & 0x07u;
    length = 4;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto trail = static_cast<unsigned char>(text[i + k]);
    if ((trail & 0xC0) != 0x80) return 0;
    code = (code << 6) | (trail & 0x3Fu);
  }
  const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// C0, DEL and C1.
bool is_control(std::uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

struct code_range {
  std::uint32_t first;
  std::uint32_t last;
};

// Characters that print nothing themselves but change what is around them
// (Unicode's format characters: the marks and overrides of direction, the
// zero-width spaces and joiners, the byte order mark, the tags), the line
// and paragraph separators, and the noncharacters of the BMP's end.
constexpr code_range invisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFDD0, 0xFDEF},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0xFFFE, 0xFFFF},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// The spaces: a title of these alone shows nothing.
constexpr code_range spaces[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

template <std::size_t n>
bool is_in(const code_range (&ranges)[n], std::uint32_t code) {
  for (const code_range& r : ranges) {
    if (code >= r.first && code <= r.last) return true;
  }
  return false;
}

}  // namespace

bool is_plain_utf8(std::string_view text, int max_characters) {
  int characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint32_t code = 0;
    const std::size_t length = decode_utf8(text, i, code);
    if (length == 0 || is_control(code)) return false;
    if (++characters > max_characters) return false;
    i += length;
  }
  return true;
}

title_fault check_title(std::string_view text, int max_characters) {
  int characters = 0;
  bool shows = false;
  title_fault fault = title_fine;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = decode_utf8(text, i, code);
    if (length == 0) return title_not_utf8;
    if (fault == title_fine && is_control(code)) fault = title_control;
    if (fault == title_fine && is_in(invisible, code)) fault = title_invisible;
    shows = shows || !is_in(spaces, code);
    ++characters;
    i += length;
  }
  if (fault != title_fine) return fault;
  if (characters > max_characters) return title_too_long;
  return shows ? title_fine : title_blank;
}

}  // namespace sansu
