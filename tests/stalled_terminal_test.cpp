// A terminal that takes no more output (a frozen terminal window): the
// program's drawing blocks in the middle of a write, and a signal must still
// end it at once, with the terminal's mode given back. The built program runs
// on a pseudo-terminal whose other side stops reading.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

// Bytes the process has written so far, from /proc; -1 when it is gone.
long long bytes_written(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return -1;
}

// Reads what the terminal got for up to `limit`, until `wanted` shows.
bool read_until(int master, const std::string& wanted, std::chrono::milliseconds limit) {
  std::string seen;
  const auto end = clock_type::now() + limit;
  while (clock_type::now() < end) {
    char chunk[4096];
    const ssize_t n = ::read(master, chunk, sizeof chunk);
    if (n > 0) {
      seen.append(chunk, static_cast<std::size_t>(n));
      if (seen.find(wanted) != std::string::npos) return true;
    } else {
      std::this_thread::sleep_for(5ms);
    }
  }
  return false;
}

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class StalledTerminal : public testing::TestWithParam<int> {};

TEST_P(StalledTerminal, ASignalEndsTheProgramAtOnceAndTheModeIsGivenBack) {
  const int sig = GetParam();
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios before{};
  ASSERT_EQ(::tcgetattr(slave, &before), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(slave, STDERR_FILENO);
    ::close(master);
    ::close(slave);
    ::setenv("TERM", "xterm", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(SANSU_PROGRAM, SANSU_PROGRAM, "--ambiguous-width=narrow", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::fcntl(master, F_SETFL, O_NONBLOCK);

  // The prime listing, one page for each space; the terminal reads the
  // first pages, then nothing more.
  ASSERT_TRUE(read_until(master, "\xef\xbc\x9e", 10s)) << "no menu";  // ＞
  ASSERT_EQ(::write(master, "1", 1), 1);
  ASSERT_TRUE(read_until(master, "\xef\xbc\x9f", 10s)) << "no question";  // ？
  ASSERT_EQ(::write(master, "3000000\r", 8), 8);
  bool stuck = false;
  long long last = -1;
  auto unchanged_since = clock_type::now();
  for (int i = 0; i < 1000 && !stuck; ++i) {
    ASSERT_EQ(::write(master, " ", 1), 1);
    std::this_thread::sleep_for(10ms);
    const long long now = bytes_written(pid);
    if (now != last) {
      last = now;
      unchanged_since = clock_type::now();
    }
    stuck = now > 4096 && clock_type::now() - unchanged_since > 300ms;
  }
  ASSERT_TRUE(stuck) << "the output never stopped, " << last << " bytes written";

  const auto sent = clock_type::now();
  ASSERT_EQ(::kill(pid, sig), 0);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && clock_type::now() - sent < 5s)
    std::this_thread::sleep_for(1ms);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - sent);
  if (ended == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_EQ(ended, pid) << "still running " << took.count() << " ms after the signal";
  EXPECT_LT(took.count(), 100) << "signal to exit";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
  termios after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_TRUE(same_mode(before, after)) << "the terminal's mode is not the one before";
  ::close(master);
  ::close(slave);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, StalledTerminal,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
