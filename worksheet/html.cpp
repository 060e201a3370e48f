#include "worksheet/html.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace sansu {

namespace {

char gathered[8192];
std::size_t gathered_length = 0;

void put_bytes(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (gathered_length == sizeof gathered) html_flush();
    std::size_t n = sizeof gathered - gathered_length;
    if (n > length) n = length;
    std::memcpy(gathered + gathered_length, bytes, n);
    gathered_length += n;
    bytes += n;
    length -= n;
  }
}

// The decimal digits of a magnitude, most significant first; returns how
// many.
int digits_of(std::int64_t value, char (&digits)[20]) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
}

}  // namespace

void html_flush() {
  if (gathered_length > 0) host_document_write(gathered, gathered_length);
  gathered_length = 0;
}

void html_text(std::string_view text) { put_bytes(text.data(), text.size()); }

void html_escaped(std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': html_text("&amp;"); break;
      case '<': html_text("&lt;"); break;
      case '>': html_text("&gt;"); break;
      case '"': html_text("&quot;"); break;
      case '\'': html_text("&#39;"); break;
      default: put_bytes(&c, 1);
    }
  }
}

void html_number(std::int64_t value) {
  char digits[20];
  const int count = digits_of(value, digits);
  if (value < 0) html_text("-");
  put_bytes(digits, static_cast<std::size_t>(count));
}

// U+FF10 to U+FF19 are EF BC 90 to EF BC 99; U+FF0D is EF BC 8D.
void html_wide_number(std::int64_t value) {
  char digits[20];
  const int count = digits_of(value, digits);
  if (value < 0) html_text("\xEF\xBC\x8D");
  for (int i = 0; i < count; ++i) {
    const char wide[3] = {'\xEF', '\xBC', static_cast<char>(0x90 + (digits[i] - '0'))};
    put_bytes(wide, 3);
  }
}

bool is_plain_utf8(std::string_view text, int max_characters) {
  int characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t code = 0;
    std::size_t length = 0;
    if (lead < 0x80) {
      code = lead;
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      code = lead & 0x1Fu;
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      code = lead & 0x0Fu;
      length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      code = lead & 0x07u;
      length = 4;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto trail = static_cast<unsigned char>(text[i + k]);
      if ((trail & 0xC0) != 0x80) return false;
      code = (code << 6) | (trail & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    // Control characters (C0, DEL and C1) have no place in a title.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    if (++characters > max_characters) return false;
    i += length;
  }
  return true;
}

}  // namespace sansu
