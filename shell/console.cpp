/*
 * Takes the program's output along one path: text is formatted, fed to the parser and, when
 * standard output is no terminal, also passed to the stream. A terminal gets nothing at that
 * moment; it is rendered before a wait for a key. The front end chosen at the start decides what
 * writing, waiting and finishing do.
 */
#include "shell/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/console_internal.h"
#include "shell/console_parser.h"
#include "shell/keyboard.h"
#include "shell/screen.h"
#include "shell/signals.h"
#include "shell/stream_front.h"
#include "shell/terminal_front.h"

namespace sansu {

front_end active_front = front_model;

void console_start() {
  std::setlocale(LC_ALL, "");
  // Without a locale of its own a terminal today most likely speaks UTF-8.
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0 && ::isatty(STDOUT_FILENO) == 1) {
    std::setlocale(LC_ALL, "C.UTF-8");
  }
  screen_reset();
  parser_reset();
  signals_install();
  // Registered before the terminal is taken over, so that std::exit passes through console_finish
  // too; after a direct call it runs a second time.
  std::atexit(console_finish);
  keyboard_start();  // saves the terminal's mode before curses changes it
  if (::isatty(STDOUT_FILENO) == 1) {
    active_front = front_terminal;
    terminal_start();
  } else {
    active_front = front_stream;
  }
}

void console_start_in_memory(const char* keys, std::size_t length) {
  active_front = front_model;
  screen_reset();
  parser_reset();
  keyboard_start_memory(keys, length);
}

void console_finish() {
  hold_ending_signals();
  if (active_front == front_stream) stream_flush();
  if (active_front == front_terminal) terminal_stop();
  // Last, as the reverse of the start: the mode was saved before terminal_start.
  keyboard_restore();
}

void console_write(const char* bytes, std::size_t length) {
  act_on_signals();
  parser_feed(bytes, length);
  if (active_front == front_stream) stream_write(bytes, length);
}

void console_before_wait() {
  if (active_front == front_stream) stream_flush();
  if (active_front == front_terminal) terminal_render();
}

void put(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length <= 0) return;
  // vsnprintf returns the length of the whole text, so one of 600 bytes is cut here to the 511
  // that fit before the zero byte.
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
  if (keyboard_in_memory()) throw end_of_keys{};
  put("\x1b[>1l");
  console_finish();
  std::exit(0);
}

}  // namespace sansu
