// The web host: the program runs in a page, which shows the screen model as
// a grid of cells and hands over the keys the pupil types. The page's side
// is hosts/web/page.js; it is reached through Module.page.
//
// The program's key reads block. Built with ASYNCIFY, a wait for a key
// awaits the page's key queue and the program's stack is kept meanwhile.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <cstring>

#include "console/host.h"
#include "console/screen.h"
#include "menu/menu.h"
#include "practice/practice.h"

namespace sansu {

static_assert(sizeof(screen_cell) == 3, "the page reads cells as three bytes");

namespace {

// A key as the page hands it over: a byte below 256; page_two_bytes plus
// the two bytes of a code page 932 character; page_key_without_code for a
// key with no code (an arrow); -1 when none is waiting.
constexpr int page_two_bytes = 0x10000;
constexpr int page_key_without_code = 0x20000;

// The page takes its numbers from this list; each must be the program's.
#define SANSU_PAGE_CODE(page_name, constant, value) \
  static_assert((constant) == (value), "page_codes.h: " #page_name " is not " #constant);
#include "hosts/web/page_codes.h"
#undef SANSU_PAGE_CODE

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

// The program the page asks for: 1 for practice (page.mode 'practice').
EM_JS(int, page_wants_practice, (), {
  return Module.page.mode === 'practice' ? 1 : 0;
});

// The round the page was asked to start from (its 「コード」 panel or an
// address such as #practice?seed=class5&level=2): its level (0: none) and
// its code into `buffer` (empty: none). The program checks both.
EM_JS(int, page_practice_level, (), {
  return Module.page.practiceLevel | 0;
});

EM_JS(void, page_practice_code, (char* buffer, int size), {
  const code = String(Module.page.practiceCode || '');
  const length = code.length < size ? code.length : 0;
  for (let i = 0; i < length; ++i) HEAPU8[buffer + i] = code.charCodeAt(i) & 0x7f;
  HEAPU8[buffer + length] = 0;
});

EM_JS(void, page_local_time, (std::int32_t* parts), {
  const d = new Date();
  HEAP32.set([d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(),
              d.getSeconds()], parts >> 2);
});

EM_JS(std::uint32_t, page_milliseconds, (), {
  return Math.floor(performance.now()) >>> 0;
});

EM_JS(void, page_entropy, (std::uint32_t* words), {
  crypto.getRandomValues(HEAPU32.subarray(words >> 2, (words >> 2) + 2));
});

// The record's lines are ASCII. The page keeps them (Module.page.recordAppend
// and recordLine).
EM_JS(int, page_record_append, (const char* line, int length), {
  const text = String.fromCharCode(...HEAPU8.subarray(line, line + length));
  return Module.page.recordAppend(text) ? 1 : 0;
});

// The line at `index` into `buffer`: its length, -1 past the last line, -2
// when it does not fit.
EM_JS(int, page_record_line, (int index, char* buffer, int size), {
  const line = Module.page.recordLine(index);
  if (line === undefined || line === null) return -1;
  if (line.length >= size) return -2;
  for (let i = 0; i < line.length; ++i) {
    const c = line.charCodeAt(i);
    HEAPU8[buffer + i] = c < 0x80 ? c : 0x3f;
  }
  HEAPU8[buffer + line.length] = 0;
  return line.length;
});
// The pupils the page keeps (Module.page.pupil*): names as bytes of code
// page 932, written into `buffer` with a zero byte behind.
EM_JS(int, page_pupil_count, (), {
  return Module.page.pupilCount();
});

EM_JS(void, page_pupil_name, (int index, char* buffer, int size), {
  const bytes = Module.page.pupilName(index).slice(0, size - 1);
  HEAPU8.set(bytes, buffer);
  HEAPU8[buffer + bytes.length] = 0;
});

EM_JS(int, page_pupil_own, (int index), {
  return Module.page.pupilOwn(index) ? 1 : 0;
});

EM_JS(int, page_pupil_chosen, (), {
  return Module.page.pupilChosen();
});

EM_JS(void, page_pupil_choose, (int index), {
  Module.page.pupilChoose(index);
});

EM_JS(int, page_pupil_add, (const char* name, int length), {
  return Module.page.pupilAdd(HEAPU8.slice(name, name + length)) ? 1 : 0;
});
// clang-format on

void draw() {
  page_draw(&screen.cells[0][0].kind, static_cast<int>(sizeof screen.cells), screen.row,
            screen.column);
}

int record_index = 0;

}  // namespace

void host_local_time(host_date_time& time) {
  std::int32_t parts[6];
  page_local_time(parts);
  time = {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

std::uint32_t host_milliseconds() { return page_milliseconds(); }

std::uint64_t host_entropy() {
  std::uint32_t words[2];
  page_entropy(words);
  return (std::uint64_t{words[0]} << 32) | words[1];
}

bool host_record_append(const char* line, std::size_t length) {
  return page_record_append(line, static_cast<int>(length)) != 0;
}

void host_record_rewind() { record_index = 0; }

bool host_record_next_line(char* line, int size) {
  for (;;) {
    const int length = page_record_line(record_index, line, size);
    if (length == -1) return false;
    ++record_index;
    if (length >= 0) return true;
  }
}

int host_pupil_count() { return page_pupil_count(); }
void host_pupil_name(int index, char (&name)[pupil_name_bytes]) {
  page_pupil_name(index, name, static_cast<int>(sizeof name));
}
bool host_pupil_own(int index) { return page_pupil_own(index) != 0; }
int host_pupil_chosen() { return page_pupil_chosen(); }
// The page has no command line to name the pupil.
bool host_pupil_given() { return false; }
void host_pupil_choose(int index) {
  page_pupil_choose(index);
  record_index = 0;
}
bool host_pupil_add(const char* name) {
  const bool added = page_pupil_add(name, static_cast<int>(std::strlen(name))) != 0;
  record_index = 0;
  return added;
}

bool host_next_key(typed_key& key) {
  int taken = page_take_key();
  if (taken < 0) {
    draw();
    taken = page_wait_key();
  }
  if (taken == page_key_without_code) {
    key.code = key_other;
    key.length = 0;
    return true;
  }
  if (taken >= page_two_bytes) {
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

namespace {

// Practice as the page asks for it: its first round from a code, every
// topic from a level, where the page gives good ones; the summary names
// the page's panel as the way to start a round again.
void take_practice_request() {
  practice.codes_on_page = true;
  const std::int32_t level = page_practice_level();
  if (level >= 1 && level <= most_levels()) practice.start_level = level;
  char code[code_capacity];
  page_practice_code(code, static_cast<int>(sizeof code));
  if (code_is_valid(code)) std::memcpy(practice.first_code, code, sizeof code);
}

}  // namespace

}  // namespace sansu

int main() {
  if (sansu::page_wants_practice() != 0) {
    sansu::take_practice_request();
    sansu::run_practice_program();
  }
  sansu::run_program();
}
