// A terminal that takes no more output (a frozen terminal window, or one
// that another process fills): a signal must still end the program at once,
// with the terminal's mode given back, wherever the program is and whatever
// state its parent left it in. The built program runs on a pseudo-terminal
// whose other side stops reading.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "tests/pty_run.h"

namespace {

using namespace std::chrono_literals;
using namespace sansu_test;
using clock_type = std::chrono::steady_clock;

const std::string menu_prompt = "\xef\xbc\x9e";     // ＞
const std::string question_mark = "\xef\xbc\x9f";  // ？

// The prime listing, one page for each space, until the terminal has
// taken all it will: the program's drawing then blocks in a write.
::testing::AssertionResult stall_drawing(pty_program& p) {
  if (!pty_read_until(p, menu_prompt, 10s)) return ::testing::AssertionFailure() << "no menu";
  pty_type(p, "1");
  if (!pty_read_until(p, question_mark, 10s)) return ::testing::AssertionFailure() << "no question";
  pty_type(p, "3000000\r");
  long long last = -1;
  auto unchanged_since = clock_type::now();
  for (int i = 0; i < 1000; ++i) {
    pty_type(p, " ");
    std::this_thread::sleep_for(10ms);
    const long long now = bytes_written(p.pid);
    if (now != last) {
      last = now;
      unchanged_since = clock_type::now();
    }
    if (now > 4096 && clock_type::now() - unchanged_since > 300ms)
      return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the output never stopped, " << last << " bytes written";
}

// Sends the signal; the program must be gone at once, by that signal, with
// the terminal's mode as before. Its grace for the terminal is 50 ms; a
// bound of ten graces still catches a program that waits for the terminal
// or for a longer fallback, and leaves a loaded machine time to schedule
// the program and this test.
void expect_quick_end(pty_program& p, int sig) {
  const auto sent = clock_type::now();
  ASSERT_EQ(::kill(p.pid, sig), 0);
  const int status = pty_wait_end(p, 5s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - sent);
  ASSERT_NE(status, -1) << "still running " << took.count() << " ms after the signal";
  EXPECT_LT(took.count(), 500) << "signal to exit";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
  termios after{};
  ASSERT_EQ(::tcgetattr(p.slave, &after), 0);
  EXPECT_TRUE(same_mode(p.mode_before, after)) << "the terminal's mode is not the one before";
}

class StalledTerminal : public testing::TestWithParam<int> {};

TEST_P(StalledTerminal, ASignalEndsTheProgramAtOnceAndTheModeIsGivenBack) {
  pty_launch how;
  how.arguments = {"--ambiguous-width=narrow"};
  pty_program p = pty_start(how);
  const pty_closer closer{p};
  ASSERT_GT(p.pid, 0);
  EXPECT_TRUE(stall_drawing(p));
  expect_quick_end(p, GetParam());
  pty_close(p);
}

// Another process blocked writing to the terminal holds it: a change of the
// terminal's mode that waited for its output to drain would wait for good,
// and a signal meanwhile would leave the program spinning in the kernel.
TEST_P(StalledTerminal, ASecondWriterBlockedOnTheTerminalHoldsUpNoWayOut) {
  const int sig = GetParam();
  const struct {
    const char* name;
    const char* argument;
    bool output_to_pipe;
    std::string shown;  // what shows the program is there
  } places[] = {
      {"at the menu", "--ambiguous-width=narrow", false, menu_prompt},
      {"while it asks the terminal how wide the box line is", nullptr, false, "\x1b[6n"},
      {"with its output in a pipe and its keyboard on the terminal", nullptr, true,
       "\x81\x84"},  // ＞ in code page 932
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    pty_launch how;
    if (place.argument != nullptr) how.arguments = {place.argument};
    how.output_to_pipe = place.output_to_pipe;
    pty_program p = pty_start(how);
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    if (!pty_read_until(p, place.shown, 10s)) {
      ADD_FAILURE() << "the program never got there:\n" << p.output;
      pty_close(p);
      continue;
    }
    const pid_t writer = block_a_writer(p.slave);
    expect_quick_end(p, sig);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    pty_close(p);
  }
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, StalledTerminal,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// A parent may leave SIGALRM blocked: the program's grace for a frozen
// terminal must still end.
TEST(InheritedState, ABlockedAlarmStillEndsTheGrace) {
  pty_launch how;
  how.arguments = {"--ambiguous-width=narrow"};
  how.alarm_blocked = true;
  pty_program p = pty_start(how);
  const pty_closer closer{p};
  ASSERT_GT(p.pid, 0);
  EXPECT_TRUE(stall_drawing(p));
  expect_quick_end(p, SIGTERM);
  pty_close(p);
}

// A terminal left in non-blocking mode that stops taking output: the
// program waits for it without using the processor, and the terminal gets
// its non-blocking mode back at the end (the mode belongs to the parent too).
TEST(InheritedState, ANonBlockingTerminalIsWaitedForAndGivenBackAsItWas) {
  pty_launch how;
  how.arguments = {"--ambiguous-width=narrow"};
  how.nonblocking = true;
  pty_program p = pty_start(how);
  const pty_closer closer{p};
  ASSERT_GT(p.pid, 0);
  EXPECT_TRUE(stall_drawing(p));
  const long long ticks_before = processor_ticks(p.pid);
  std::this_thread::sleep_for(1s);
  const long long used = processor_ticks(p.pid) - ticks_before;
  const long long per_second = ::sysconf(_SC_CLK_TCK);
  EXPECT_LT(used, per_second / 20) << "clock ticks used in a second of waiting";
  expect_quick_end(p, SIGTERM);
  EXPECT_NE(::fcntl(p.slave, F_GETFL) & O_NONBLOCK, 0) << "the terminal is left blocking";
  pty_close(p);
}

}  // namespace
