// libFuzzer target: the bytes are everything typed into the program from
// its start. It must never crash, trip a sanitizer or stop reading keys, and
// the screen it leaves must be whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/screen.h"
#include "tests/fuzz/program_input.h"
#include "tests/fuzz/screen_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sansu_fuzz::run_program_input(reinterpret_cast<const char*>(data), size);
  const std::string fault = sansu_fuzz::screen_fault(sansu::screen);
  if (!fault.empty()) {
    std::fprintf(stderr, "screen model broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
