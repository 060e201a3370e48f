#include "hosts/posix/posix_host.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace sansu {

namespace {

struct quote_writer {
  char* text;
  std::size_t length;
};

void add(quote_writer& w, const char* bytes, std::size_t count) {
  std::memcpy(w.text + w.length, bytes, count);
  w.length += count;
}

void add_escaped(quote_writer& w, unsigned char byte) {
  const char* named = nullptr;
  switch (byte) {
    case '\a': named = "\\a"; break;
    case '\b': named = "\\b"; break;
    case '\t': named = "\\t"; break;
    case '\n': named = "\\n"; break;
    case '\v': named = "\\v"; break;
    case '\f': named = "\\f"; break;
    case '\r': named = "\\r"; break;
    case 0x1B: named = "\\e"; break;
    default: break;
  }
  if (named != nullptr) {
    add(w, named, 2);
    return;
  }
  const char hex[] = "0123456789ABCDEF";
  const char escape[4] = {'\\', 'x', hex[byte >> 4], hex[byte & 0xF]};
  add(w, escape, sizeof escape);
}

}  // namespace

const char* quoted(const char* value, char (&buffer)[quoted_capacity]) {
  quote_writer w{buffer, 0};
  add(w, "'", 1);
  const std::size_t size = std::strlen(value);
  std::mbstate_t state{};
  std::size_t at = 0;
  for (int shown = 0; at < size && shown < quoted_shown; ++shown) {
    const auto byte = static_cast<unsigned char>(value[at]);
    if (byte == '\'' || byte == '\\') {
      const char escape[2] = {'\\', static_cast<char>(byte)};
      add(w, escape, 2);
      ++at;
      continue;
    }
    wchar_t character = 0;
    const std::size_t taken = std::mbrtowc(&character, value + at, size - at, &state);
    if (taken == 0 || taken > 4 || !std::iswprint(static_cast<wint_t>(character))) {
      // A control character, a byte the locale cannot read, or the start
      // of a character cut off: one byte escaped, and reading starts anew.
      add_escaped(w, byte);
      state = std::mbstate_t{};
      ++at;
      continue;
    }
    if (::wcwidth(character) < 1) {
      // A character that takes no column (a mark or override of direction,
      // a zero-width space, a byte order mark, a combining mark): each of
      // its bytes escaped, so that nothing unseen reaches the terminal.
      for (std::size_t k = 0; k < taken; ++k) add_escaped(w, static_cast<unsigned char>(value[at + k]));
      at += taken;
      continue;
    }
    add(w, value + at, taken);
    at += taken;
  }
  add(w, "'", 1);
  if (at < size) {
    char note[40] = "... (";
    std::size_t length = std::strlen(note);
    length = static_cast<std::size_t>(std::to_chars(note + length, note + sizeof note, size).ptr - note);
    std::memcpy(note + length, " bytes)", sizeof " bytes)");
    add(w, note, std::strlen(note));
  }
  buffer[w.length] = '\0';
  return buffer;
}

}  // namespace sansu
