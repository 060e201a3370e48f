// Copies a UTF-8 source file, writing every non-ASCII character as octal
// escapes of its code page 932 bytes, so that a compiler without a choice of
// execution character set produces the same string bytes as g++ does with
// -fexec-charset=CP932. Octal escapes take at most three digits, so a digit
// or letter that follows cannot join an escape the way it would with \x.
//
//   cp932_escape INPUT OUTPUT
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int sequence_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  iconv_t convert = ::iconv_open("CP932", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    return 1;
  }
  std::string out;
  out.reserve(text.size() * 2);
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead == '\n') ++line;
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    const int length = sequence_length(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      std::fprintf(stderr, "%s:%d: broken UTF-8\n", argv[1], line);
      return 1;
    }
    char source[4];
    for (int k = 0; k < length; ++k) source[k] = text[i + static_cast<std::size_t>(k)];
    char target[8];
    char* from = source;
    std::size_t from_left = static_cast<std::size_t>(length);
    char* to = target;
    std::size_t to_left = sizeof target;
    ::iconv(convert, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(convert, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1) ||
        from_left != 0) {
      std::fprintf(stderr, "%s:%d: %.*s has no code page 932 form\n", argv[1], line, length,
                   source);
      return 1;
    }
    for (char* b = target; b < to; ++b) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(*b));
      out += escape;
    }
    i += static_cast<std::size_t>(length);
  }
  ::iconv_close(convert);
  std::ofstream result(argv[2], std::ios::binary | std::ios::trunc);
  result << out;
  if (!result) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
