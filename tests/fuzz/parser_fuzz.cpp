// libFuzzer target: any bytes through the console's byte parser. After every
// write the screen must be whole, and the same bytes written in pieces must
// leave the same screen as written at once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/console_parser.h"
#include "shell/screen.h"
#include "tests/fuzz/screen_invariants.h"

namespace {

void check(const char* when) {
  std::string fault = sansu_fuzz::screen_fault(sansu::screen);
  if (fault.empty()) fault = sansu_fuzz::parser_fault(sansu::parser);
  if (fault.empty()) return;
  std::fprintf(stderr, "%s: %s\n", when, fault.c_str());
  std::abort();
}

bool same_screen(const sansu::screen_state& a, const sansu::screen_state& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.row == b.row &&
         a.column == b.column && a.wrap_pending == b.wrap_pending &&
         a.graphic_mode == b.graphic_mode && a.function_line_hidden == b.function_line_hidden;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);

  sansu::screen_reset();
  sansu::parser_reset();
  sansu::parser_feed(bytes, size);
  check("written at once");
  static sansu::screen_state at_once;
  at_once = sansu::screen;

  // Pieces of 1 to 16 bytes, their lengths drawn from the bytes themselves,
  // so that escape sequences and two-byte characters are cut anywhere.
  sansu::screen_reset();
  sansu::parser_reset();
  std::uint32_t mix = static_cast<std::uint32_t>(size) * 2654435761u;
  for (std::size_t done = 0; done < size;) {
    mix = mix * 1103515245u + 12345u + static_cast<std::uint8_t>(bytes[done]);
    std::size_t piece = 1 + (mix >> 16) % 16;
    if (piece > size - done) piece = size - done;
    sansu::parser_feed(bytes + done, piece);
    done += piece;
    check("written in pieces");
  }
  if (!same_screen(at_once, sansu::screen)) {
    std::fprintf(stderr, "bytes written in pieces leave another screen than at once\n");
    std::abort();
  }
  return 0;
}
