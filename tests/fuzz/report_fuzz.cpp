// libFuzzer target: the class report from records of any bytes, up to four
// files parted by the byte 0x00 (report_input.h). A run must never crash or
// trip a sanitizer, and the document must be whole, plain UTF-8 HTML.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/report_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = sansu_fuzz::run_report_input(reinterpret_cast<const char*>(data), size);
  if (!fault.empty()) {
    std::fprintf(stderr, "report broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
