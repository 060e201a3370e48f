// Runs the built program on a pseudo-terminal that the test controls: when
// and how it reads, what it answers, and what the program inherits.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

namespace sansu_test {

struct pty_launch {
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // NAME=VALUE, over TERM=xterm LC_ALL=C.UTF-8
  int rows = 25;                          // 0 by 0: a terminal that reports no size
  int columns = 80;
  bool keyboard_elsewhere = false;  // standard input is a second terminal
  bool keyboard_reopened = false;   // standard input opens the same terminal again
  bool output_to_pipe = false;      // standard output is a pipe the test drains
  bool as_job = false;  // under a parent that leads the session, in a foreground group of its own
  bool alarm_blocked = false;  // SIGALRM blocked, as a parent may leave it
  bool nonblocking = false;    // the terminal in O_NONBLOCK mode
  long file_size_limit = -1;   // bytes a file may grow to (ulimit -f); -1: as the test's
};

struct pty_program {
  pid_t pid = -1;
  pid_t leader = -1;  // the session's leader when run as a job
  int master = -1;
  int slave = -1;           // the test's own descriptor of the program's terminal
  int keyboard_master = -1;  // the second terminal's, when the keyboard is elsewhere
  int pipe_read = -1;
  termios mode_before{};
  std::string output;  // what the terminal (or the pipe) got so far
};

pty_program pty_start(const pty_launch& how);
// Reads what has come, for up to `limit`, until `wanted` is in the output
// from `from` on; true when it came.
bool pty_read_until(pty_program& p, const std::string& wanted, std::chrono::milliseconds limit,
                    std::size_t from = 0);
// Reads for `time`.
void pty_read_for(pty_program& p, std::chrono::milliseconds time);
void pty_type(pty_program& p, const std::string& keys);
// Waits up to `limit` for the program's end: its wait status, or -1 when it
// is still running (pty_close then ends it).
int pty_wait_end(pty_program& p, std::chrono::milliseconds limit);
// Ends whatever is still running and closes the descriptors; a second call
// does nothing.
void pty_close(pty_program& p);

// Closes the program when the test leaves the scope, also when a failed
// assertion returns early, so no program outlives its test.
struct pty_closer {
  pty_program& program;
  ~pty_closer() { pty_close(program); }
};

bool same_mode(const termios& a, const termios& b);
// Bytes the process has written so far, from /proc; -1 when it is gone.
long long bytes_written(pid_t pid);
// The process state letter from /proc (R, S, T ...), or 0 when it is gone.
char process_state(pid_t pid);
// Clock ticks of processor time the process has used.
long long processor_ticks(pid_t pid);

// A second process that writes to the terminal until it blocks, because
// nobody reads it: returns once its writes have stopped.
pid_t block_a_writer(int slave);

}  // namespace sansu_test
