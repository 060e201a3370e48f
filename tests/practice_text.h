// The program's texts are code page 932; the tests compare them in UTF-8.
#pragma once

#include <iconv.h>

#include <string>

namespace sansu {

inline std::string utf8_of(const char* cp932) {
  iconv_t convert = iconv_open("UTF-8", "CP932");
  if (convert == reinterpret_cast<iconv_t>(-1)) return "(no CP932 converter)";
  std::string in = cp932;
  std::string out(in.size() * 3 + 1, '\0');
  char* from = in.data();
  std::size_t from_left = in.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  const std::size_t done = iconv(convert, &from, &from_left, &to, &to_left);
  iconv_close(convert);
  if (done == static_cast<std::size_t>(-1)) return "(not CP932: " + in + ")";
  out.resize(out.size() - to_left);
  return out;
}

}  // namespace sansu
