#include "hosts/posix/keyboard.h"

#include <iconv.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "hosts/posix/posix_host.h"
#include "hosts/posix/signals.h"
#include "hosts/posix/terminal_front.h"

namespace sansu {

namespace {

constexpr unsigned char escape = 27;

bool from_terminal = false;
bool mode_saved = false;
termios saved_mode;

unsigned char pending[4096];
std::size_t pending_head = 0;
std::size_t pending_tail = 0;
bool input_ended = false;

// How long a lone Escape waits for the rest of a key's sequence.
int escape_delay_ms = 25;

iconv_t to_cp932 = reinterpret_cast<iconv_t>(-1);

// Waits up to timeout_ms (forever when negative) for bytes. False on a
// timeout or at the end of input (then input_ended is set).
bool fill(int timeout_ms) {
  if (input_ended) return false;
  for (;;) {
    act_on_signals();
    if (take_resize() && active_front == front_terminal) terminal_resize();
    pollfd wanted{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, timeout_ms);
    if (ready < 0) {
      if (errno == EINTR) continue;
      input_ended = true;
      return false;
    }
    if (ready == 0) return false;
    const ssize_t n = ::read(STDIN_FILENO, pending, sizeof pending);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      // A terminal that hangs up ends its input, and its SIGHUP may be on
      // the way: that one decides how the program ends.
      act_on_signals();
      input_ended = true;
      return false;
    }
    pending_head = 0;
    pending_tail = static_cast<std::size_t>(n);
    return true;
  }
}

bool byte_within(int timeout_ms) {
  return pending_head < pending_tail || fill(timeout_ms);
}

// After ESC on a terminal: the rest of an arrow's or function key's
// sequence, if it follows at once. True when there was one.
bool swallow_sequence() {
  if (!byte_within(escape_delay_ms)) return false;
  const unsigned char first = pending[pending_head++];
  if (first == '[' || first == 'O') {
    for (int i = 0; i < 32 && byte_within(escape_delay_ms); ++i) {
      const unsigned char b = pending[pending_head++];
      if (first == 'O' || (b >= 0x40 && b <= 0x7E)) break;
    }
  }
  return true;
}

// A character typed on the terminal in the user's locale, turned into
// code page 932; key.length stays 0 when it has no such form.
void decode_typed(unsigned char first, typed_key& key) {
  char bytes[MB_LEN_MAX];
  int count = 0;
  bytes[count++] = static_cast<char>(first);
  std::mbstate_t state{};
  wchar_t wide = 0;
  std::size_t result = std::mbrtowc(&wide, bytes, 1, &state);
  while (result == static_cast<std::size_t>(-2) && count < MB_LEN_MAX && byte_within(-1)) {
    bytes[count] = static_cast<char>(pending[pending_head++]);
    result = std::mbrtowc(&wide, bytes + count, 1, &state);
    ++count;
  }
  key.code = key_other;
  if (result == static_cast<std::size_t>(-1) || result == static_cast<std::size_t>(-2)) return;
  if (to_cp932 == reinterpret_cast<iconv_t>(-1)) return;
  char* in = reinterpret_cast<char*>(&wide);
  std::size_t in_left = sizeof wide;
  char* out = key.text;
  std::size_t out_left = sizeof key.text;
  ::iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(to_cp932, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return;
  key.length = static_cast<int>(sizeof key.text - out_left);
  if (key.length > 0) key.code = static_cast<unsigned char>(key.text[0]);
}

}  // namespace

void keyboard_start() {
  from_terminal = ::isatty(STDIN_FILENO) == 1;
  if (const char* delay = std::getenv("ESCDELAY")) {
    const long ms = std::strtol(delay, nullptr, 10);
    if (ms >= 0 && ms <= 10000) escape_delay_ms = static_cast<int>(ms);
  }
  if (!from_terminal) return;
  to_cp932 = ::iconv_open("CP932", "WCHAR_T");
  if (::tcgetattr(STDIN_FILENO, &saved_mode) != 0) return;
  mode_saved = true;
  termios raw = saved_mode;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

void keyboard_restore() {
  if (mode_saved) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_mode);
}

bool host_keys_typed() { return from_terminal; }

int keyboard_byte() {
  for (;;) {
    if (pending_head == pending_tail) {
      posix_show();
      if (!fill(-1)) return -1;
    }
    // Keys pressed while the terminal is too small to show the screen were
    // typed unseen: they are dropped.
    if (active_front != front_terminal || !terminal_too_small()) break;
    pending_head = pending_tail;
  }
  return pending[pending_head++];
}

bool host_next_key(typed_key& key) {
  const int first = keyboard_byte();
  if (first < 0) return false;
  key.code = first;
  key.text[0] = static_cast<char>(first);
  key.length = 1;
  if (!from_terminal) return true;  // a pipe's bytes are the keys as they are
  if (first == escape) {
    if (swallow_sequence()) {
      key.code = key_other;
      key.length = 0;
    }
  } else if (first >= 0x80) {
    key.length = 0;
    decode_typed(static_cast<unsigned char>(first), key);
  }
  return true;
}

void host_discard_keys() {
  if (!from_terminal) return;
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  pending_head = pending_tail = 0;
}

}  // namespace sansu
