/*
 * Forks a child onto a pseudo-terminal, prepares its descriptors, session, limits and signal mask
 * before exec, and then plays the person at the keyboard. pty_start fills a pty_program that the
 * later calls share: the reading functions append to its output, pty_type feeds its keyboard, and
 * pty_wait_end and pty_close finish it. Output is drained only while a reading function runs, so a
 * program that writes much blocks until the test reads again. The /proc helpers at the end observe
 * a process from outside, without its cooperation.
 */
#include "tests/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace sansu_test {

namespace {

using clock_type = std::chrono::steady_clock;

[[noreturn]] void exec_program(const pty_launch& how) {
  ::setenv("TERM", "xterm", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::unsetenv("SANSU_AMBIGUOUS_WIDTH");
  ::unsetenv("ESCDELAY");
  ::unsetenv("COLUMNS");
  ::unsetenv("LINES");
  // Applied after the defaults, so a launch can override them. putenv keeps the pointer itself;
  // the strings belong to `how`, which stays alive in this child until the exec.
  for (const std::string& setting : how.environment) ::putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> argv{const_cast<char*>(SANSU_PROGRAM)};
  for (const std::string& a : how.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (how.file_size_limit >= 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard one keeps the value just read. The limit survives the
    // exec, as does the signal mask set below.
    limit.rlim_cur = static_cast<rlim_t>(how.file_size_limit);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (how.alarm_blocked) {
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::sigprocmask(SIG_BLOCK, &alarm, nullptr);
  }
  ::execv(SANSU_PROGRAM, argv.data());
  ::_exit(127);
}

}  // namespace

// When a terminal, pipe or size cannot be set up, the early returns leave pid at -1; callers can
// tell a failed start by that.
pty_program pty_start(const pty_launch& how) {
  pty_program p;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(how.rows);
  size.ws_col = static_cast<unsigned short>(how.columns);
  if (::openpty(&p.master, &p.slave, nullptr, nullptr, &size) != 0) return p;
  ::tcgetattr(p.slave, &p.mode_before);
  int keyboard_slave = -1;
  if (how.keyboard_elsewhere) ::openpty(&p.keyboard_master, &keyboard_slave, nullptr, nullptr, &size);
  int pipe_ends[2] = {-1, -1};
  if (how.output_to_pipe && ::pipe(pipe_ends) != 0) return p;
  // O_NONBLOCK belongs to the open file description, so the child's dup2 copies of the slave share
  // it; a keyboard reopened by name has a description of its own without it.
  if (how.nonblocking) ::fcntl(p.slave, F_SETFL, ::fcntl(p.slave, F_GETFL) | O_NONBLOCK);
  // Carries the job's pid back to the test, which cannot learn it from fork because the job is a
  // grandchild.
  int reported[2];
  if (::pipe(reported) != 0) return p;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    ::ioctl(p.slave, TIOCSCTTY, 0);
    int keyboard = p.slave;
    if (how.keyboard_elsewhere) keyboard = keyboard_slave;
    if (how.keyboard_reopened) keyboard = ::open(::ptsname(p.master), O_RDWR | O_NOCTTY);
    ::dup2(keyboard, STDIN_FILENO);
    ::dup2(how.output_to_pipe ? pipe_ends[1] : p.slave, STDOUT_FILENO);
    ::dup2(p.slave, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != reported[1]) ::close(fd);
    if (!how.as_job) exec_program(how);
    // A shell's part: the program runs in a group of its own in the
    // foreground, and this process waits for it and stays the leader.
    const pid_t job = ::fork();
    // Both sides call setpgid, so the group exists whichever runs first. Taking the foreground
    // from a background group raises SIGTTOU, which would stop the job; it is ignored just for
    // that call, since an ignored signal would stay ignored after the exec.
    if (job == 0) {
      ::close(reported[1]);
      ::setpgid(0, 0);
      ::signal(SIGTTOU, SIG_IGN);
      ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
      ::signal(SIGTTOU, SIG_DFL);
      exec_program(how);
    }
    ::setpgid(job, job);
    if (::write(reported[1], &job, sizeof job) != sizeof job) ::_exit(1);
    int status = 0;
    while (::waitpid(job, &status, 0) != job) {
    }
    ::_exit(0);
  }
  ::close(reported[1]);
  if (keyboard_slave >= 0) ::close(keyboard_slave);
  if (how.output_to_pipe) {
    ::close(pipe_ends[1]);
    p.pipe_read = pipe_ends[0];
    ::fcntl(p.pipe_read, F_SETFL, O_NONBLOCK);
  }
  p.pid = child;
  if (how.as_job) {
    p.leader = child;
    // Blocks until the leader has written. With the test's own write end closed, a leader that
    // dies first gives end of file here instead of a hang.
    if (::read(reported[0], &p.pid, sizeof p.pid) != sizeof p.pid) p.pid = -1;
  }
  ::close(reported[0]);
  // A program that does not read its keyboard must not hang the test in pty_type.
  for (int fd : {p.master, p.keyboard_master})
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return p;
}

namespace {

// Waits at most 5 ms and takes one chunk, so callers can check their deadline between calls.
bool read_some(pty_program& p) {
  const int from = p.pipe_read >= 0 ? p.pipe_read : p.master;
  pollfd ready{from, POLLIN, 0};
  if (::poll(&ready, 1, 5) <= 0) return false;
  char chunk[4096];
  const ssize_t n = ::read(from, chunk, sizeof chunk);
  if (n <= 0) return false;
  p.output.append(chunk, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

bool pty_read_until(pty_program& p, const std::string& wanted, std::chrono::milliseconds limit,
                    std::size_t from) {
  const auto end = clock_type::now() + limit;
  // The whole output from `from` on is searched each time, so text split over two chunks is still
  // found.
  while (p.output.find(wanted, from) == std::string::npos) {
    if (clock_type::now() >= end) return false;
    read_some(p);
  }
  return true;
}

void pty_read_for(pty_program& p, std::chrono::milliseconds time) {
  const auto end = clock_type::now() + time;
  while (clock_type::now() < end) read_some(p);
}

void pty_type(pty_program& p, const std::string& keys) {
  const int to = p.keyboard_master >= 0 ? p.keyboard_master : p.master;
  if (::write(to, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    std::fprintf(stderr, "typing: %s\n", std::strerror(errno));
  }
}

// Returns the raw wait status, to be taken apart with WIFEXITED and the like; a job yields 0
// however it ended. Nothing is read here, so a program blocked on its output runs into the limit.
int pty_wait_end(pty_program& p, std::chrono::milliseconds limit) {
  const auto end = clock_type::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(p.pid, &status, WNOHANG);
    if (ended == p.pid) {
      p.pid = -1;
      return status;
    }
    if (ended < 0) {
      // A job's parent is the leader, which reaps it: gone is all we learn.
      if (process_state(p.pid) == 0 || process_state(p.pid) == 'Z') return 0;
    }
    if (clock_type::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void pty_close(pty_program& p) {
  for (pid_t pid : {p.pid, p.leader}) {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  p.pid = p.leader = -1;
  for (int* fd : {&p.master, &p.slave, &p.keyboard_master, &p.pipe_read}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

// Compares field by field, leaving out the line speeds and any padding.
bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

namespace {

// A file of /proc/PID, read with read(2): a process that ends meanwhile
// makes the read fail, which a stream would throw for.
std::string proc_file(pid_t pid, const char* name) {
  std::string text;
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/" + name).c_str(), O_RDONLY);
  if (fd < 0) return text;
  char chunk[1024];
  ssize_t n = 0;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// The fields of /proc/PID/stat after the command's name.
std::vector<std::string> stat_fields(pid_t pid) {
  const std::string text = proc_file(pid, "stat");
  std::vector<std::string> fields;
  // The command's name may itself hold spaces and parentheses: in "12 (a) b) S 1" only the last
  // ')' ends it, and the first field after it is the state.
  const std::size_t name_end = text.rfind(')');
  if (name_end == std::string::npos) return fields;
  std::istringstream rest(text.substr(name_end + 1));
  std::string field;
  while (rest >> field) fields.push_back(field);
  return fields;
}

}  // namespace

long long bytes_written(pid_t pid) {
  std::istringstream io(proc_file(pid, "io"));
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return -1;
}

char process_state(pid_t pid) {
  const std::vector<std::string> fields = stat_fields(pid);
  return fields.empty() ? 0 : fields[0][0];
}

long long processor_ticks(pid_t pid) {
  const std::vector<std::string> fields = stat_fields(pid);
  // utime and stime are the 14th and 15th fields of the whole line.
  if (fields.size() < 13) return -1;
  // The list starts at field 3 of the line, so field n is at index n - 3: 14 at 11, 15 at 12.
  return std::stoll(fields[11]) + std::stoll(fields[12]);
}

// The caller owns the returned process and has to kill and reap it. After 10 seconds it is
// returned even if it never settled.
pid_t block_a_writer(int slave) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    static char lots[1 << 20];
    std::memset(lots, 'x', sizeof lots);
    for (;;) {
      if (::write(slave, lots, sizeof lots) < 0) ::_exit(1);
    }
  }
  // Blocked in the middle of its first write: asleep, and staying so.
  auto asleep_since = clock_type::now();
  const auto give_up = clock_type::now() + std::chrono::seconds(10);
  while (clock_type::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A sample in another state restarts the count, so only 200 ms of unbroken sleep, sampled
    // about every 10 ms, passes as blocked.
    if (process_state(writer) != 'S') asleep_since = clock_type::now();
    if (clock_type::now() - asleep_since > std::chrono::milliseconds(200)) break;
  }
  return writer;
}

}  // namespace sansu_test
