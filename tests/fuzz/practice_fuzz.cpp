// libFuzzer target: the practice program from its start. The first two
// bytes choose piped or typed keys, the starting level, the first round's
// code, the record's state and the entropy (practice_input.h); the rest are
// the keys. A run must never crash, trip a sanitizer or stop reading keys;
// the screen it leaves must be whole and the record hold only whole lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/screen.h"
#include "tests/fuzz/practice_input.h"
#include "tests/fuzz/screen_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sansu_fuzz::run_practice_input(reinterpret_cast<const char*>(data), size);
  std::string fault = sansu_fuzz::screen_fault(sansu::screen);
  if (!fault.empty()) {
    std::fprintf(stderr, "screen model broken: %s\n", fault.c_str());
    std::abort();
  }
  fault = sansu_fuzz::record_fault();
  if (!fault.empty()) {
    std::fprintf(stderr, "record broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
