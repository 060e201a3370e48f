// The POSIX host: the console shown on a terminal with ncursesw, or sent as
// the byte stream when standard output is not a terminal; keys from
// standard input.
#include "hosts/posix/posix_host.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "hosts/posix/keyboard.h"
#include "hosts/posix/signals.h"
#include "hosts/posix/stream_front.h"
#include "hosts/posix/terminal_front.h"

namespace sansu {

posix_host_state posix = {front_none, width_unset, true};

namespace {

// Standard input and output as the parent left them, where that was in
// non-blocking mode: a terminal or pipe that stops taking output would make
// every write fail at once, for ever. They block for the program's run and
// get their flags back at its end (they are shared with the parent).
int inherited_flags[2] = {-1, -1};

void make_blocking() {
  for (int fd = 0; fd < 2; ++fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_NONBLOCK) == 0) continue;
    inherited_flags[fd] = flags;
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
}

void give_back_flags() {
  for (int fd = 0; fd < 2; ++fd)
    if (inherited_flags[fd] >= 0) ::fcntl(fd, F_SETFL, inherited_flags[fd]);
}

}  // namespace

void posix_start() {
  make_blocking();
  std::atexit(give_back_flags);
  // The characters (for the terminal and the keys) and the system's
  // messages are all the program takes from the locale; loading no other
  // part of it keeps the start quick.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  // Without a locale of its own a terminal today most likely speaks UTF-8.
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0 && ::isatty(STDOUT_FILENO) == 1) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  signals_install();  // first: a closed pipe is a write error for --help too
}

void posix_open_console() {
  const bool on_terminal = ::isatty(STDOUT_FILENO) == 1;
  if (on_terminal) terminal_refuse_unusable();
  std::atexit(posix_restore);
  keyboard_start();  // saves the terminal's mode before curses changes it
  if (on_terminal) {
    posix.front = front_terminal;  // a stop or an end during the start gives the terminal back
    terminal_start();
  } else {
    posix.front = front_stream;
  }
}

namespace {

// Before a wait for a key: the stream is flushed, the terminal drawn.
void show() {
  if (posix.front == front_stream) stream_flush();
  if (posix.front == front_terminal) {
    terminal_output_begin();
    terminal_render();
    terminal_output_end();
  }
}

}  // namespace

bool host_next_key(typed_key& key) {
  for (;;) {
    if (!keyboard_has_bytes()) show();
    if (!keyboard_read_key(key)) return false;
    // Keys pressed while the terminal is too small to show the screen were
    // typed unseen: they are dropped.
    if (posix.front != front_terminal || !terminal_too_small()) return true;
  }
}

void posix_restore() {
  hold_ending_signals();
  if (posix.front == front_stream) stream_flush();
  terminal_output_begin();
  if (posix.front == front_terminal) terminal_stop();
  keyboard_restore();
  terminal_output_end();
  give_back_flags();
}

void posix_restore_at_once() {
  keyboard_restore();
  give_back_flags();
}

void posix_leave() {
  console_end();
  posix_restore();
}

void posix_suspend() {
  terminal_output_begin();
  if (posix.front == front_terminal) terminal_suspend();
  keyboard_restore();
  terminal_output_end();
}

void posix_resume() {
  terminal_output_begin();
  keyboard_resume();
  terminal_output_end();
}

void posix_redraw() {
  if (posix.front != front_terminal) return;
  terminal_output_begin();
  terminal_resize();
  terminal_output_end();
}

void posix_fail(const char* format, ...) {
  posix_leave();
  std::fputs("sansu: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  end_by_noted_signal();  // a signal that cut the way out short decides the end
  std::_Exit(1);
}

void host_write(const char* bytes, std::size_t length) {
  act_on_signals();
  if (posix.front == front_stream) stream_write(bytes, length);
}

void say_write_error(int error) {
  std::fprintf(stderr, "sansu: write error: %s\n", std::strerror(error != 0 ? error : EIO));
}

void host_finish(int status) {
  posix_restore();
  end_by_noted_signal();  // a signal that cut the way out short decides the end
  std::exit(status);
}

}  // namespace sansu
