// Copies a UTF-8 C++ source file, writing every non-ASCII character of its
// ordinary string and character literals as octal escapes of its code page
// 932 bytes, so that a compiler without a choice of execution character set
// produces the same string bytes as g++ does with -fexec-charset=CP932.
// Everything else is copied as it is: comments, and the wide, u8, u and U
// literals, which -fexec-charset leaves alone. Octal escapes take at most
// three digits, so a digit or letter that follows cannot join an escape the
// way it would with \x. A raw string cannot hold escapes: a non-ASCII
// character in an ordinary raw string is an error.
//
//   cp932_escape INPUT OUTPUT
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const char* input_name = "";
std::string text;
std::string out;
std::size_t at = 0;
int line = 1;
iconv_t convert;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s:%d: %s\n", input_name, line, what);
  std::exit(1);
}

int sequence_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Copies one character (one byte, or one whole UTF-8 sequence) unchanged.
void copy_character() {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0x80) {
    length = static_cast<std::size_t>(sequence_length(lead));
    if (length == 0 || at + length > text.size()) fail("broken UTF-8");
  }
  if (lead == '\n') ++line;
  out.append(text, at, length);
  at += length;
}

// Writes the character at `at` as octal escapes of its code page 932 bytes.
void escape_character() {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = sequence_length(lead);
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) fail("broken UTF-8");
  char source[4];
  std::memcpy(source, text.data() + at, static_cast<std::size_t>(length));
  char target[8];
  char* from = source;
  std::size_t from_left = static_cast<std::size_t>(length);
  char* to = target;
  std::size_t to_left = sizeof target;
  ::iconv(convert, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(convert, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1) ||
      from_left != 0) {
    fail("a character with no code page 932 form");
  }
  for (char* b = target; b < to; ++b) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(*b));
    out += escape;
  }
  at += static_cast<std::size_t>(length);
}

bool identifier_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The identifier characters just before `at`, e.g. a literal's prefix.
std::string word_before() {
  std::size_t start = at;
  while (start > 0 && identifier_byte(text[start - 1])) --start;
  return text.substr(start, at - start);
}

// Copies a quoted literal from its opening quote through its closing one,
// escaping its non-ASCII characters when `narrow`.
void quoted_literal(bool narrow) {
  const char quote = text[at];
  copy_character();
  while (at < text.size() && text[at] != quote) {
    if (text[at] == '\n') fail("a literal that does not end on its line");
    if (text[at] == '\\' && at + 1 < text.size()) {
      copy_character();
      copy_character();
    } else if (narrow && static_cast<unsigned char>(text[at]) >= 0x80) {
      escape_character();
    } else {
      copy_character();
    }
  }
  if (at >= text.size()) fail("a literal that does not end");
  copy_character();
}

// Copies a raw string literal from its opening quote: "delimiter( ... )delimiter".
void raw_literal(bool narrow) {
  const std::size_t open = text.find('(', at);
  if (open == std::string::npos) fail("a raw string without its opening parenthesis");
  const std::string end = ")" + text.substr(at + 1, open - at - 1) + "\"";
  const std::size_t close = text.find(end, open);
  if (close == std::string::npos) fail("a raw string that does not end");
  const std::size_t stop = close + end.size();
  while (at < stop) {
    if (narrow && static_cast<unsigned char>(text[at]) >= 0x80) {
      fail("a non-ASCII character in a raw string, which cannot hold escapes");
    }
    copy_character();
  }
}

void copy_comment(const char* end) {
  const std::size_t stop = text.find(end, at + 2);
  const std::size_t last = stop == std::string::npos ? text.size() : stop + std::strlen(end);
  while (at < last) copy_character();
}

void copy_source() {
  while (at < text.size()) {
    const char c = text[at];
    if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
      copy_comment("\n");
    } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
      copy_comment("*/");
    } else if (c == '"' || c == '\'') {
      const std::string prefix = word_before();
      const bool raw = c == '"' && !prefix.empty() && prefix.back() == 'R' &&
                       (prefix == "R" || prefix == "LR" || prefix == "uR" || prefix == "UR" ||
                        prefix == "u8R");
      const bool encoded = prefix == "L" || prefix == "u" || prefix == "U" || prefix == "u8" ||
                           (raw && prefix != "R");
      if (c == '\'' && !prefix.empty() && !encoded) {
        copy_character();  // a digit separator, as in 1'000
      } else if (raw) {
        raw_literal(!encoded);
      } else {
        quoted_literal(!encoded);
      }
    } else {
      copy_character();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
    return 2;
  }
  input_name = argv[1];
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  convert = ::iconv_open("CP932", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    return 1;
  }
  out.reserve(text.size() * 2);
  copy_source();
  ::iconv_close(convert);
  std::ofstream result(argv[2], std::ios::binary | std::ios::trunc);
  result << out;
  if (!result) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
