// The web host: the program runs in a page, which shows the screen model as
// a grid of cells and hands over the keys the pupil types. The page's side
// is hosts/web/page.js; it is reached through Module.page.
//
// The program's key reads block. Built with ASYNCIFY, a wait for a key
// awaits the page's key queue and the program's stack is kept meanwhile.
#include <emscripten.h>

#include <cstdint>

#include "shell/console/host.h"
#include "shell/console/screen.h"
#include "shell/menu.h"

namespace sansu {

static_assert(sizeof(screen_cell) == 3, "the page reads cells as three bytes");

namespace {

// A key as the page hands it over: a byte below 256; 0x10000 plus the two
// bytes of a code page 932 character; key_without_code for a key with no
// code (an arrow); -1 when none is waiting.
constexpr int two_bytes = 0x10000;
constexpr int key_without_code = 0x20000;

// clang-format off
EM_JS(int, page_take_key, (), {
  return Module.page.takeKey();
});

EM_ASYNC_JS(int, page_wait_key, (), {
  return await Module.page.waitKey();
});

EM_JS(void, page_draw, (const std::uint8_t* cells, int length, int row, int column), {
  Module.page.draw(HEAPU8.subarray(cells, cells + length), row, column);
});

EM_JS(void, page_discard_keys, (), {
  Module.page.discardKeys();
});

EM_ASYNC_JS(void, page_finished, (), {
  await Module.page.finished();
});
// clang-format on

void draw() {
  page_draw(&screen.cells[0][0].kind, static_cast<int>(sizeof screen.cells), screen.row,
            screen.column);
}

}  // namespace

bool host_next_key(typed_key& key) {
  int taken = page_take_key();
  if (taken < 0) {
    draw();
    taken = page_wait_key();
  }
  if (taken == key_without_code) {
    key.code = key_other;
    key.length = 0;
    return true;
  }
  if (taken >= two_bytes) {
    key.text[0] = static_cast<char>((taken >> 8) & 0xFF);
    key.text[1] = static_cast<char>(taken & 0xFF);
    key.length = 2;
  } else {
    key.text[0] = static_cast<char>(taken);
    key.length = 1;
  }
  key.code = static_cast<unsigned char>(key.text[0]);
  fold_fullwidth(key);
  return true;  // a page's input never ends
}

// The page hands over keys one at a time; the program echoes and edits.
bool host_keys_typed() { return true; }

void host_discard_keys() { page_discard_keys(); }

// The page shows the screen model; the bytes themselves go nowhere.
void host_write(const char*, std::size_t) {}

// The page shows the last screen and a closing line, and starts the program
// anew in a fresh instance when the pupil asks; this one waits for ever.
void host_finish(int) {
  draw();
  for (;;) page_finished();
}

}  // namespace sansu

int main() { sansu::run_program(); }
