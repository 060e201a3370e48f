#include "hosts/posix/keyboard.h"

#include <dlfcn.h>
#include <iconv.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "hosts/posix/posix_host.h"

namespace sansu {

namespace {

bool from_terminal = false;
bool mode_saved = false;
termios saved_mode;

unsigned char pending[4096];
std::size_t pending_head = 0;
std::size_t pending_tail = 0;
bool input_ended = false;

// How long a lone Escape waits for the rest of a key's sequence.
int escape_delay_ms = 25;

// The terminal's answers to cursor position requests that came too late to
// be waited for: when one arrives it is dropped, never taken for keys. Its
// bytes may come apart by up to report_gap_ms while one is owed, for as
// long as late_report_ms after the request.
int reports_owed = 0;
timespec owed_since;
constexpr int late_report_ms = 5000;
constexpr int report_gap_ms = 200;

// Standard input and output are the same terminal: the answer to a
// question written to the screen comes back on the keyboard.
bool answers_reach_keyboard = false;

constexpr unsigned char csi_8bit = 0x9B;

// Opened at the first character typed beyond ASCII.
iconv_t to_cp932 = reinterpret_cast<iconv_t>(-1);
bool to_cp932_tried = false;

termios raw_mode;

// Waits up to timeout_ms (forever when negative) for bytes, read in behind
// those still pending. False on a timeout, with the buffer full, or at the
// end of input (then input_ended is set).
bool fill(int timeout_ms) {
  if (input_ended) return false;
  if (pending_head > 0) {
    std::memmove(pending, pending + pending_head, pending_tail - pending_head);
    pending_tail -= pending_head;
    pending_head = 0;
  }
  if (pending_tail == sizeof pending) return false;
  for (;;) {
    if (!wait_ready(STDIN_FILENO, POLLIN, timeout_ms)) return false;
    const ssize_t n = ::read(STDIN_FILENO, pending + pending_tail, sizeof pending - pending_tail);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A terminal that hangs up ends its input, and its SIGHUP may be on
    // the way: that one decides how the program ends.
    if (n <= 0) act_on_signals();
    // Standard input cannot be read: said after the terminal is given back.
    if (n < 0) posix_fail("read error on standard input: %s", std::strerror(errno));
    if (n == 0) {
      input_ended = true;
      return false;
    }
    pending_tail += static_cast<std::size_t>(n);
    return true;
  }
}

bool byte_within(int timeout_ms) {
  return pending_head < pending_tail || fill(timeout_ms);
}

// At least `count` bytes pending, each waited for up to timeout_ms.
bool bytes_within(std::size_t count, int timeout_ms) {
  while (pending_tail - pending_head < count) {
    if (!fill(timeout_ms)) return false;
  }
  return true;
}

int milliseconds_since(const timespec& start) {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t ms = (static_cast<std::int64_t>(now.tv_sec) - start.tv_sec) * 1000 +
                          (static_cast<std::int64_t>(now.tv_nsec) - start.tv_nsec) / 1000000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// How long the next byte of a key's sequence may take.
int sequence_wait_ms() {
  if (reports_owed > 0 && milliseconds_since(owed_since) > late_report_ms) reports_owed = 0;
  if (reports_owed > 0 && escape_delay_ms < report_gap_ms) return report_gap_ms;
  return escape_delay_ms;
}

// What followed ESC (or the 8-bit CSI): nothing, a key's sequence, the
// terminal's answer to the cursor position request, or a string the
// terminal sent (its answer to another program's question, say).
enum sequence_kind { sequence_none, sequence_key, sequence_report, sequence_string };

constexpr unsigned char cancel_byte = 0x18;      // CAN
constexpr unsigned char substitute_byte = 0x1A;  // SUB
constexpr unsigned char bell_byte = 0x07;

// The rest of a control sequence after ESC [ or the 8-bit CSI: parameter
// and intermediate bytes up to the final byte, however many. A cursor
// position report is row ; column R. A key's sequence has neither a private
// marker (< = > ?) nor an intermediate byte; one that has is the terminal's
// answer to a question (its attributes, a mode). A byte that cannot be in
// a sequence ends it and is left for the next key (CAN and SUB cancel it).
sequence_kind control_sequence() {
  const int wait_ms = sequence_wait_ms();
  int separators = 0;
  int digits = 0;
  bool numbers_only = true;
  bool answer = false;
  while (byte_within(wait_ms)) {
    const unsigned char b = pending[pending_head];
    if (b == cancel_byte || b == substitute_byte) {
      ++pending_head;
      return sequence_string;
    }
    if (b < 0x20 || b > 0x7E) return sequence_key;
    ++pending_head;
    if (b >= '0' && b <= '9') {
      ++digits;
    } else if (b == ';') {
      ++separators;
    } else if (b >= 0x40) {
      if (numbers_only && b == 'R' && separators == 1 && digits > 1) return sequence_report;
      return answer ? sequence_string : sequence_key;
    } else {
      numbers_only = false;
      if (b < 0x30 || b >= 0x3C) answer = true;  // an intermediate byte, a private marker
    }
  }
  return answer ? sequence_string : sequence_key;
}

// The rest of a string after ESC ], ESC P, ESC _, ESC ^ or ESC X (an
// operating system command, a device control string, ...): up to BEL or
// the string terminator ESC \, however long, or until the bytes stop
// coming. CAN and SUB cancel it; an ESC that starts no terminator ends it
// and is left to start the next key.
void control_string() {
  const int wait_ms = sequence_wait_ms();
  while (byte_within(wait_ms)) {
    const unsigned char b = pending[pending_head];
    if (b == escape_key) {
      if (bytes_within(2, wait_ms) && pending[pending_head + 1] == '\\') pending_head += 2;
      return;
    }
    ++pending_head;
    if (b == bell_byte || b == cancel_byte || b == substitute_byte) return;
  }
}

// After ESC on a terminal: the rest of an arrow's or function key's
// sequence, a cursor position report or a terminal's string, if it follows
// at once; any other byte makes the two one key (Alt and the key).
sequence_kind escape_sequence() {
  const int wait_ms = sequence_wait_ms();
  if (!byte_within(wait_ms)) return sequence_none;
  const unsigned char first = pending[pending_head++];
  switch (first) {
    case '[': return control_sequence();
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X': control_string(); return sequence_string;
    case 'O':
      if (byte_within(wait_ms)) ++pending_head;
      return sequence_key;
    default: return sequence_key;
  }
}

// The 8-bit CSI followed by a parameter byte. No character of a locale
// starts so: in Shift-JIS 0x9B is a lead byte, but no digit is a trail byte.
bool csi_follows(unsigned char first) {
  if (first != csi_8bit || !byte_within(sequence_wait_ms())) return false;
  const unsigned char next = pending[pending_head];
  return next >= 0x30 && next <= 0x3F;
}

// A character typed on the terminal in the user's locale, turned into
// code page 932; key.length stays 0 when it has no such form. False when the
// bytes are no character of the locale: they are dropped, and a byte that
// broke the sequence is left to start the next key. A sequence that may
// still complete waits as briefly as a lone Escape does.
bool decode_typed(unsigned char first, typed_key& key) {
  char bytes[MB_LEN_MAX];
  int count = 0;
  bytes[count++] = static_cast<char>(first);
  std::mbstate_t state{};
  wchar_t wide = 0;
  std::size_t result = std::mbrtowc(&wide, bytes, 1, &state);
  while (result == static_cast<std::size_t>(-2) && count < MB_LEN_MAX &&
         byte_within(escape_delay_ms)) {
    bytes[count] = static_cast<char>(pending[pending_head++]);
    result = std::mbrtowc(&wide, bytes + count, 1, &state);
    ++count;
  }
  if (result == static_cast<std::size_t>(-1) || result == static_cast<std::size_t>(-2)) {
    if (result == static_cast<std::size_t>(-1) && count > 1) --pending_head;
    return false;
  }
  key.code = key_other;
  if (!to_cp932_tried) {
    to_cp932_tried = true;
    to_cp932 = ::iconv_open("CP932", "WCHAR_T");
  }
  if (to_cp932 == reinterpret_cast<iconv_t>(-1)) return true;
  char* in = reinterpret_cast<char*>(&wide);
  std::size_t in_left = sizeof wide;
  char* out = key.text;
  std::size_t out_left = sizeof key.text;
  ::iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(to_cp932, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return true;
  key.length = static_cast<int>(sizeof key.text - out_left);
  if (key.length > 0) key.code = static_cast<unsigned char>(key.text[0]);
  fold_fullwidth(key);
  return true;
}

// A byte that came with a cursor position report but is no part of it:
// a typed key, kept for the program.
void keep_byte(unsigned char byte) {
  if (pending_head == pending_tail) pending_head = pending_tail = 0;
  if (pending_tail < sizeof pending) pending[pending_tail++] = byte;
}

// Whether the bytes seen so far can still grow into ESC [ row ; column R
// (or the same after the 8-bit CSI), each number of one to four digits.
bool report_so_far(const unsigned char* seen, int length) {
  int field = 0;  // 0 the row, 1 the column
  int digits = 0;
  const int introducer = length > 0 && seen[0] == csi_8bit ? 1 : 2;
  for (int i = 0; i < length; ++i) {
    const unsigned char b = seen[i];
    if (i < introducer) {
      if (b != (introducer == 1 ? csi_8bit : i == 0 ? escape_key : '[')) return false;
    } else if (b >= '0' && b <= '9' && digits < 4) {
      ++digits;
    } else if (b == ';' && field == 0 && digits > 0) {
      field = 1;
      digits = 0;
    } else if (!(b == 'R' && field == 1 && digits > 0 && i == length - 1)) {
      return false;
    }
  }
  return true;
}

// The terminal's mode is the shell's while the program is a job in the
// background: changing it then would stop the job. A terminal that is not
// the controlling one has no foreground job.
bool mode_is_ours() {
  const pid_t group = ::tcgetpgrp(STDIN_FILENO);
  return group == -1 || group == ::getpgrp();
}

}  // namespace

bool keyboard_cursor_column(int wait_ms, int& column) {
  if (!answers_reach_keyboard || input_ended) return false;
  timespec start;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  unsigned char seen[24];
  int length = 0;
  for (;;) {
    act_on_signals();
    const int left = wait_ms - milliseconds_since(start);
    pollfd wanted{STDIN_FILENO, POLLIN, 0};
    const int ready = left > 0 ? ::poll(&wanted, 1, left) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    unsigned char byte;
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      input_ended = true;
      break;
    }
    if (byte == escape_key || byte == csi_8bit) {
      for (int i = 0; i < length; ++i) keep_byte(seen[i]);
      length = 0;
    }
    seen[length++] = byte;
    if (!report_so_far(seen, length)) {
      for (int i = 0; i < length; ++i) keep_byte(seen[i]);
      length = 0;
    } else if (byte == 'R') {
      length = 0;
      if (reports_owed > 0) {  // the late answer to an earlier question
        --reports_owed;
        continue;
      }
      const void* separator = std::memchr(seen, ';', sizeof seen);
      column = 0;
      for (auto p = static_cast<const unsigned char*>(separator) + 1; *p != 'R'; ++p)
        column = column * 10 + (*p - '0');
      return true;
    }
  }
  // Bytes of an answer begun stay for the key reader, which knows them for
  // one and drops them with the rest.
  for (int i = 0; i < length; ++i) keep_byte(seen[i]);
  ++reports_owed;
  ::clock_gettime(CLOCK_MONOTONIC, &owed_since);
  return false;
}

void keyboard_start() {
  from_terminal = ::isatty(STDIN_FILENO) == 1;
  struct stat keyboard_device;
  struct stat screen_device;
  answers_reach_keyboard = from_terminal && ::isatty(STDOUT_FILENO) == 1 &&
                           ::fstat(STDIN_FILENO, &keyboard_device) == 0 &&
                           ::fstat(STDOUT_FILENO, &screen_device) == 0 &&
                           keyboard_device.st_rdev == screen_device.st_rdev;
  if (const char* delay = std::getenv("ESCDELAY")) {
    const long ms = std::strtol(delay, nullptr, 10);
    if (ms >= 0 && ms <= 10000) escape_delay_ms = static_cast<int>(ms);
  }
  if (!from_terminal) return;
  if (::tcgetattr(STDIN_FILENO, &saved_mode) != 0) return;
  mode_saved = true;
  raw_mode = saved_mode;
  raw_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw_mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON);
  raw_mode.c_cc[VMIN] = 1;
  raw_mode.c_cc[VTIME] = 0;
  keyboard_resume();
}

void keyboard_resume() {
  // Started or continued in the background, the job stops here (SIGTTOU)
  // until it is brought to the foreground.
  if (mode_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_mode);
}

void keyboard_restore() {
  if (mode_saved && mode_is_ours()) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
}

bool host_keys_typed() { return from_terminal; }

bool keyboard_hears_screen() { return answers_reach_keyboard; }

bool keyboard_has_bytes() { return pending_head < pending_tail; }

bool keyboard_read_key(typed_key& key) {
  for (;;) {
    if (!byte_within(-1)) return false;
    const int first = pending[pending_head++];
    key.code = first;
    key.text[0] = static_cast<char>(first);
    key.length = 1;
    if (!from_terminal) return true;  // a pipe's bytes are the keys as they are
    sequence_kind sequence = sequence_none;
    if (first == escape_key) {
      sequence = escape_sequence();
    } else if (csi_follows(static_cast<unsigned char>(first))) {
      sequence = control_sequence();
    }
    if (sequence == sequence_report) {
      // The terminal saying where its cursor is, never a key.
      if (reports_owed > 0) --reports_owed;
      continue;
    }
    if (sequence == sequence_string) continue;  // the terminal's, never a key
    if (sequence == sequence_key) {
      key.code = key_other;
      key.length = 0;
    } else if (first >= 0x80) {
      key.length = 0;
      if (!decode_typed(static_cast<unsigned char>(first), key)) continue;
    }
    return true;
  }
}

void host_discard_keys() {
  if (!from_terminal) return;
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  pending_head = pending_tail = 0;
}

}  // namespace sansu

// Every change of the terminal's mode takes effect at once, curses' own
// included. Curses waits for the output to drain first (TCSADRAIN); on a
// terminal that takes no output while another process is blocked writing to
// it, that wait never ends, and a signal arriving during it leaves the
// process spinning in the kernel, where not even SIGKILL ends it.
// The system's function, found at the first call. Not a static local: its
// guard would need the C++ runtime, and with it all of libstdc++ loaded at
// every start.
namespace {
using set_mode = int (*)(int, int, const termios*);
set_mode system_set = nullptr;
}  // namespace

extern "C" int tcsetattr(int fd, int action, const termios* mode) {
  if (system_set == nullptr) system_set = reinterpret_cast<set_mode>(::dlsym(RTLD_NEXT, "tcsetattr"));
  if (system_set == nullptr) {
    errno = ENOSYS;
    return -1;
  }
  // A flush still drops the keys typed ahead, without the wait for output.
  if (action == TCSAFLUSH) ::tcflush(fd, TCIFLUSH);
  return system_set(fd, action == TCSADRAIN || action == TCSAFLUSH ? TCSANOW : action, mode);
}
