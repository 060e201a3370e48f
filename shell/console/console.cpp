#include "shell/console/console.h"

#include <cstdarg>
#include <cstdio>

#include "shell/console/console_internal.h"
#include "shell/console/console_parser.h"
#include "shell/console/host.h"
#include "shell/console/screen.h"

namespace sansu {

void console_reset() {
  screen_reset();
  parser_reset();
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

// The stream carries the clearing as the console's own sequence.
void clear_screen() { console_write("\x1b[2J", 4); }

int cursor_column() { return screen.column; }
int cursor_row() { return screen.row; }

void end_of_input() {
  put("\x1b[>1l");
  host_finish(0);
}

}  // namespace sansu
