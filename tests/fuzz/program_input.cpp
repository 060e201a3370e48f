#include "tests/fuzz/program_input.h"

#include <cstring>
#include <initializer_list>

#include "figures/figures.h"
#include "hosts/memory/memory_host.h"
#include "shell/console/number_entry.h"

namespace {

void reset_program_globals() {
  std::memset(sansu::input_line, 0, sizeof sansu::input_line);
  sansu::token = nullptr;
  for (sansu::number_slot* slot :
       {&sansu::A1, &sansu::B1, &sansu::C1, &sansu::A2, &sansu::B2, &sansu::C2}) {
    std::memset(*slot, 0, sizeof *slot);
  }
  std::memset(sansu::number_text, 0, sizeof sansu::number_text);
  sansu::fill_index = 0;
  sansu::fill_length = 0;
  sansu::origin_col = 0;
  sansu::origin_row = 0;
}

}  // namespace

namespace sansu_fuzz {

bool run_program_input(const char* keys, std::size_t length) {
  reset_program_globals();
  sansu::memory_listing_pauses_left = listing_pause_limit;
  return sansu::memory_run_program(keys, length);
}

}  // namespace sansu_fuzz
