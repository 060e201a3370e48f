// libFuzzer target: any bytes through the console's byte parser. After every
// write the screen must be whole, and the same bytes written in pieces must
// leave the same screen as written at once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/screen_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      sansu_fuzz::parser_input_fault(reinterpret_cast<const char*>(data), size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
