// The terminal front end over a whole session on a pseudo-terminal: the
// window's size against what the environment says, and stopping the job
// again and again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/pty_run.h"

namespace {

using namespace std::chrono_literals;
using namespace sansu_test;

const std::string menu_prompt = "\xef\xbc\x9e";                                   // ＞
const std::string too_small = "\xe5\xb0\x8f\xe3\x81\x95\xe3\x81\x99\xe3\x81\x8e";  // 小さすぎ

// COLUMNS and LINES are often left over from another window: the size the
// terminal reports wins. Where it reports none, they are taken, and a value
// that is no size is named.
TEST(TerminalSession, TheWindowsOwnSizeWinsOverTheEnvironment) {
  const struct {
    const char* name;
    std::vector<std::string> environment;
    int rows, columns;
    bool menu;
    std::string message;  // on the terminal, when the program refuses
  } cases[] = {
      {"COLUMNS one short", {"COLUMNS=79"}, 25, 80, true, ""},
      {"LINES far too small", {"LINES=20", "COLUMNS=40"}, 25, 80, true, ""},
      {"LINES far too large", {"LINES=99999999"}, 25, 80, true, ""},
      {"no size reported, the variables give one", {"LINES=25", "COLUMNS=80"}, 0, 0, true, ""},
      {"no size reported, LINES is none", {"LINES=99999999"}, 0, 0, false, "LINES='99999999'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pty_launch how;
    how.arguments = {"--ambiguous-width=narrow"};
    how.environment = c.environment;
    how.rows = c.rows;
    how.columns = c.columns;
    pty_program p = pty_start(how);
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    if (c.menu) {
      EXPECT_TRUE(pty_read_until(p, menu_prompt, 5s)) << p.output;
      EXPECT_EQ(p.output.find(too_small), std::string::npos) << p.output;
      pty_type(p, "\x1b");
      const int status = pty_wait_end(p, 5s);
      EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      const int status = pty_wait_end(p, 5s);
      pty_read_for(p, 100ms);
      EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
      EXPECT_NE(p.output.find("sansu: "), std::string::npos) << p.output;
      EXPECT_NE(p.output.find(c.message), std::string::npos) << p.output;
      EXPECT_EQ(p.output.find("unknown terminal"), std::string::npos) << p.output;
    }
    pty_close(p);
  }
}

// The program ends by itself with status 0, the terminal's mode as before it.
void expect_clean_end(pty_program& p) {
  const int status = pty_wait_end(p, 5s);
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  termios after{};
  ::tcgetattr(p.slave, &after);
  EXPECT_TRUE(same_mode(p.mode_before, after));
}

bool state_becomes(pid_t pid, char wanted) {
  const auto limit = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < limit) {
    if (process_state(pid) == wanted) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

// Every stop gives the terminal its mode back, the second and third as the
// first; every continue takes it again.
TEST(TerminalSession, EveryStopGivesTheTerminalBack) {
  pty_launch how;
  how.arguments = {"--ambiguous-width=narrow"};
  how.as_job = true;
  pty_program p = pty_start(how);
  const pty_closer closer{p};
  ASSERT_GT(p.pid, 0);
  ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s)) << p.output;
  for (int stop = 1; stop <= 3; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    ::kill(p.pid, SIGTSTP);
    ASSERT_TRUE(state_becomes(p.pid, 'T')) << "the job did not stop";
    termios stopped{};
    ::tcgetattr(p.slave, &stopped);
    EXPECT_TRUE(same_mode(p.mode_before, stopped)) << "the terminal is left raw";
    const std::size_t seen = p.output.size();
    ::kill(p.pid, SIGCONT);
    // The whole screen drawn again, with the menu's prompt.
    EXPECT_TRUE(pty_read_until(p, menu_prompt, 5s, seen)) << p.output.substr(seen);
    termios running{};
    ::tcgetattr(p.slave, &running);
    EXPECT_FALSE(same_mode(p.mode_before, running)) << "the terminal is not taken again";
  }
  pty_type(p, "\x1b");
  EXPECT_NE(pty_wait_end(p, 5s), -1);
  pty_close(p);
}

// Ctrl-S (a pupil's "save") does not stop the terminal's output: the mode
// has no flow control while the program runs, after a stop and continue
// too, and the keys after it are answered at once; the user's mode comes
// back at the end.
TEST(TerminalSession, CtrlSStopsNoOutput) {
  const std::string gcd_prompt = "\xef\xbc\x9f";  // ？ of 「いくつ と いくつ　？」
  pty_launch how;
  how.arguments = {"--ambiguous-width=narrow"};
  how.as_job = true;
  pty_program p = pty_start(how);
  const pty_closer closer{p};
  ASSERT_GT(p.pid, 0);
  ASSERT_TRUE(p.mode_before.c_iflag & IXON) << "the terminal starts without flow control";
  ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s)) << p.output;
  for (const char* when : {"at the start", "after a stop"}) {
    SCOPED_TRACE(when);
    termios running{};
    ::tcgetattr(p.slave, &running);
    EXPECT_EQ(running.c_iflag & IXON, 0u);
    std::size_t seen = p.output.size();
    pty_type(p, "\x13" "3");
    EXPECT_TRUE(pty_read_until(p, gcd_prompt, 5s, seen)) << p.output.substr(seen);
    seen = p.output.size();
    pty_type(p, "\x1b");
    EXPECT_TRUE(pty_read_until(p, menu_prompt, 5s, seen)) << p.output.substr(seen);
    ::kill(p.pid, SIGTSTP);
    ASSERT_TRUE(state_becomes(p.pid, 'T')) << "the job did not stop";
    seen = p.output.size();
    ::kill(p.pid, SIGCONT);
    ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s, seen)) << p.output.substr(seen);
  }
  pty_type(p, "\x13\x1b");
  expect_clean_end(p);
  pty_close(p);
}

// Strings a terminal sends (answers to another program's questions, left
// in the input) are dropped whole, however long: no digit of theirs reaches
// the line, and at "＞" they are no key.
TEST(TerminalSession, TerminalStringsTypeNothing) {
  const std::string answer = "12 \xe3\x81\xa8 18 \xe3\x81\xae";  // 12 と 18 の
  const std::string gcd_prompt = "\xef\xbc\x9f";                    // ？
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"an operating system command ended by BEL", "\x1b]11;rgb:ffff/ffff/ffff\x07"},
      {"an operating system command ended by ESC \\", "\x1b]10;rgb:0000/0000/0000\x1b\\"},
      {"a device control string", "\x1bP1$r0;1;4m\x1b\\"},
      {"an application program command", "\x1b_Gi=31;OK\x1b\\"},
      {"a control sequence of 60 bytes",
       "\x1b[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23c"},
      {"two at once", "\x1b]4;1;rgb:cdcd/0000/0000\x07\x1bP>|XTerm(379)\x1b\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pty_launch how;
    how.arguments = {"--ambiguous-width=narrow"};
    pty_program p = pty_start(how);
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s)) << p.output;
    pty_type(p, "3");
    ASSERT_TRUE(pty_read_until(p, gcd_prompt, 5s)) << p.output;
    std::size_t seen = p.output.size();
    pty_type(p, "12");
    pty_type(p, c.bytes);
    pty_type(p, " 18\r");
    EXPECT_TRUE(pty_read_until(p, answer, 5s, seen)) << p.output.substr(seen);
    ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s, seen)) << p.output.substr(seen);
    // At "＞" the string is no key: the space after it runs the exercise
    // again (at the menu it would show the menu, and 4 start exercise 4).
    seen = p.output.size();
    pty_type(p, c.bytes);
    pty_type(p, " ");
    pty_read_for(p, 100ms);
    pty_type(p, "4 6\r");
    EXPECT_TRUE(pty_read_until(p, "4 \xe3\x81\xa8 6 \xe3\x81\xae", 5s, seen)) << p.output.substr(seen);
    pty_type(p, "\x1b");
    pty_read_for(p, 100ms);
    pty_type(p, "\x1b");
    EXPECT_NE(pty_wait_end(p, 5s), -1);
    pty_close(p);
  }
}

// The program never clears a row's start with ESC [ 1 K (terminfo el1),
// which mlterm misdraws on a row of wide characters (the text left of the
// cursor stays): from the practice menu to problems, whose rows start
// further right than the menu's, and back; from the menu to workings and
// back.
TEST(TerminalSession, NoRowIsClearedFromItsStart) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> keys;  // each given time to be drawn
  } cases[] = {
      {{"--practice", "--no-record", "--level", "5"}, {"6", "\x1b", "5", "\x1b", "3", "\x1b", "1", "\x1b"}},
      {{}, {"6", "1 2 1 2 3 2\r", "\x1b", "4", "12 8\r", "\x1b", "7", "2 4 1 1 4 3\r", "\x1b"}},
  };
  for (const auto& c : cases) {
    pty_launch how;
    how.arguments = c.arguments;
    how.arguments.push_back("--ambiguous-width=narrow");
    pty_program p = pty_start(how);
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s)) << p.output;
    for (const std::string& keys : c.keys) {
      pty_type(p, keys);
      pty_read_for(p, 200ms);
    }
    EXPECT_EQ(p.output.find("\x1b[1K"), std::string::npos) << p.output;
    pty_type(p, "\x1b");
    expect_clean_end(p);
    pty_close(p);
  }
}

// A file-size limit (ulimit -f) that the record reaches: practice says the
// record cannot be written and goes on, and the terminal is given back as
// it was at the end.
TEST(TerminalSession, AFileSizeLimitIsARecordThatCannotBeWritten) {
  char made[] = "/tmp/sansu-limit-XXXXXX";
  const std::filesystem::path state = ::mkdtemp(made);
  std::filesystem::create_directory(state / "sansu");
  std::filesystem::permissions(state / "sansu", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  constexpr long limit = 4096;
  std::ofstream(state / "sansu/record.tsv", std::ios::binary) << std::string(limit - 1, 'x') << "\n";
  pty_launch how;
  how.arguments = {"--ambiguous-width=narrow", "--practice", "--level", "3"};
  how.environment = {"XDG_STATE_HOME=" + state.string()};
  how.file_size_limit = limit;
  pty_program p = pty_start(how);
  const pty_closer closer{p};
  ASSERT_GT(p.pid, 0);
  ASSERT_TRUE(pty_read_until(p, menu_prompt, 5s)) << p.output;
  pty_type(p, "5");
  ASSERT_TRUE(pty_read_until(p, "\xef\xbc\x9d", 5s)) << p.output;  // ＝ before the answer
  const std::size_t seen = p.output.size();
  pty_type(p, "99\r");
  const std::string told = "\xe6\x9b\xb8\xe3\x81\x8d\xe3\x81\x93\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93";  // 書きこめません
  EXPECT_TRUE(pty_read_until(p, told, 5s, seen)) << p.output.substr(seen);
  pty_type(p, "\x1b");
  EXPECT_TRUE(pty_read_until(p, "\xef\xbc\x90\xef\xbc\x89", 5s, seen)) << p.output.substr(seen);  // ０） of the practice menu
  pty_type(p, "\x1b");
  expect_clean_end(p);
  pty_close(p);
  EXPECT_EQ(std::filesystem::file_size(state / "sansu/record.tsv"), static_cast<std::uintmax_t>(limit));
  std::filesystem::remove_all(state);
}

}  // namespace
