#include "shell/console/console.h"

#include <cstdarg>
#include <cstdio>

#include "shell/console/console_internal.h"
#include "shell/console/console_parser.h"
#include "shell/console/host.h"
#include "shell/console/number_entry.h"
#include "shell/console/screen.h"

namespace sansu {

namespace {

// Between console_start and the first way out.
bool console_started = false;

}  // namespace

void console_reset() {
  screen_reset();
  parser_reset();
  entry_reset();
}

void console_start() {
  console_reset();
  console_started = true;
  kanji_mode();
  put("\x1b[>1h");  // hide the function-key line
}

// The screen is not cleared and the console stays in kanji mode.
void console_end() {
  if (!console_started) return;
  console_started = false;
  put("\x1b[>1l");  // show the function-key line again
}

void end_program(int status) {
  console_end();
  host_finish(status);
}

void console_write(const char* bytes, std::size_t length) {
  parser_feed(bytes, length);
  host_write(bytes, length);
}

void put(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length <= 0) return;
  const std::size_t shown = static_cast<std::size_t>(length) < sizeof text
                                ? static_cast<std::size_t>(length)
                                : sizeof text - 1;
  console_write(text, shown);
}

void move_to(int row, int column) { put("\x1b[%d;%dH", row, column); }

// The stream carries the clearing as the console's own sequence.
void clear_screen() { console_write("\x1b[2J", 4); }

void kanji_mode() { put("\x1b)0"); }
void graphic_mode() { put("\x1b)3"); }

int cursor_column() { return screen.column; }
int cursor_row() { return screen.row; }

}  // namespace sansu
