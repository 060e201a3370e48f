#include "tests/fuzz/program_input.h"

#include <cstring>
#include <initializer_list>

#include "figures/figures.h"
#include "shell/console.h"
#include "shell/menu.h"
#include "shell/number_entry.h"
#include "shell/screen.h"

// The program's read_key, reached through the linker's --wrap so that the
// runner can count the pauses of the prime listing.
extern "C" int __real__ZN5sansu8read_keyEv();

namespace {

int pauses_left = 0;

// "つづき＞" in code page 932, right before the cursor.
bool at_listing_pause() {
  static const unsigned char pause_text[8] = {0202, 0302, 0202, 0303, 0202, 0253, 0201, 0204};
  const sansu::screen_state& s = sansu::screen;
  const int last = s.wrap_pending ? s.column : s.column - 1;
  const int first = last - 7;
  if (first < 1) return false;
  for (int i = 0; i < 8; i += 2) {
    const sansu::screen_cell& cell = sansu::screen_cell_at(s.row, first + i);
    if (cell.kind != sansu::cell_wide_left || cell.lead != pause_text[i] ||
        cell.trail != pause_text[i + 1]) {
      return false;
    }
  }
  return true;
}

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

extern "C" int __wrap__ZN5sansu8read_keyEv() {
  if (at_listing_pause() && pauses_left-- == 0) throw sansu::end_of_keys{};
  return __real__ZN5sansu8read_keyEv();
}

namespace sansu_fuzz {

bool run_program_input(const char* keys, std::size_t length) {
  reset_program_globals();
  pauses_left = listing_pause_limit;
  sansu::console_start_in_memory(keys, length);
  sansu::put("\x1b)0");
  sansu::put("\x1b[>1h");
  sansu::last_choice = '6';
  try {
    sansu::run_menu();
  } catch (const sansu::end_of_keys&) {
    return false;
  }
  sansu::put("\x1b[>1l");
  return true;
}

}  // namespace sansu_fuzz
