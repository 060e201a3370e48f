#include "hosts/memory/memory_host.h"

#include <csetjmp>

#include "shell/console/host.h"
#include "shell/console/screen.h"
#include "shell/menu.h"

namespace sansu {

int memory_listing_pauses_left = -1;

namespace {

const char* keys_left = nullptr;
std::size_t keys_length = 0;
bool keys_ran_out = false;
// Where host_finish returns to: the program keeps no state on the stack
// that would need undoing, so a jump back ends the run cleanly.
std::jmp_buf run_end;

// "つづき＞" in code page 932, right before the cursor.
bool at_listing_pause() {
  static const unsigned char pause_text[8] = {0202, 0302, 0202, 0303, 0202, 0253, 0201, 0204};
  const int last = screen.wrap_pending ? screen.column : screen.column - 1;
  const int first = last - 7;
  if (first < 1) return false;
  for (int i = 0; i < 8; i += 2) {
    const screen_cell& cell = screen_cell_at(screen.row, first + i);
    if (cell.kind != cell_wide_left || cell.lead != pause_text[i] ||
        cell.trail != pause_text[i + 1]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool host_next_key(typed_key& key) {
  if (at_listing_pause() && memory_listing_pauses_left >= 0 && memory_listing_pauses_left-- == 0)
    keys_length = 0;
  if (keys_length == 0) {
    keys_ran_out = true;
    return false;
  }
  const auto byte = static_cast<unsigned char>(*keys_left++);
  --keys_length;
  key.code = byte;
  key.text[0] = static_cast<char>(byte);
  key.length = 1;
  return true;
}

bool host_keys_typed() { return false; }
void host_discard_keys() {}
void host_write(const char*, std::size_t) {}

void host_finish(int) { std::longjmp(run_end, 1); }

bool memory_run(void (*routine)(), const char* keys, std::size_t length) {
  keys_left = keys;
  keys_length = length;
  keys_ran_out = false;
  if (setjmp(run_end) == 0) routine();
  return !keys_ran_out;
}

bool memory_run_program(const char* keys, std::size_t length) {
  return memory_run(run_program, keys, length);
}

}  // namespace sansu
