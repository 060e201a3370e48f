// How the bars are drawn on terminals that draw the box line one or two
// columns wide: the built program runs on a pseudo-terminal, and the test
// answers its cursor position requests as such a terminal would.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/pty_run.h"

namespace {

enum terminal_kind {
  draws_narrow,       // the box line takes one column
  draws_wide,         // the box line two columns, its line-drawing set one
  draws_all_lines_wide,  // the line-drawing set's line two columns as well
  never_answers,
};

constexpr std::string_view cursor_request = "\x1b[6n";

// Four bar segments from the line-drawing set: "qqqq" after the smacs of
// TERM=xterm, with no rmacs between.
bool line_drawing_bar(std::string_view shown) {
  const std::size_t bar = shown.find("qqqq");
  if (bar == std::string_view::npos) return false;
  const std::size_t enter = shown.rfind("\x1b(0", bar);
  const std::size_t leave = shown.rfind("\x1b(B", bar);
  return enter != std::string_view::npos && (leave == std::string_view::npos || leave < enter);
}

struct terminal_run {
  std::string output;
  bool asked = false;    // the program sent a cursor position request
  bool reached = false;  // the awaited text came, from the keys typed ahead
  std::size_t after = 0;  // where the output after the last request begins
};

// A locale of EUC-JP, built for the tests the first time one asks for it;
// empty when it cannot be built.
std::string built_locale_dir;
bool locale_tried = false;

std::string euc_locale_dir() {
  if (!locale_tried) {
    locale_tried = true;
    const std::string path = std::filesystem::temp_directory_path() /
                             ("sansu-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    const std::string command =
        "localedef -i ja_JP -f EUC-JP " + path + "/ja_JP.EUC-JP >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      built_locale_dir = path;
    } else {
      std::filesystem::remove_all(path);
    }
  }
  return built_locale_dir;
}

// The columns the terminal's cursor moves over for `drawn`, from the start
// of a row: ASCII one each, also in the line-drawing set (ESC "(0" to
// ESC "(B"), except its line where `kind` draws that wide; UTF-8: the box
// line two where `kind` draws it wide, any other character one (the test
// draws no other wide one); EUC-JP: a two-byte character two, but the box
// line one where `kind` draws it narrow, a half-width one (after SS2) one.
// Other escape sequences take none.
int columns(std::string_view drawn, bool euc, terminal_kind kind) {
  int count = 0;
  bool line_drawing = false;
  for (std::size_t i = 0; i < drawn.size();) {
    const auto lead = static_cast<unsigned char>(drawn[i]);
    if (lead == 0x1b && i + 2 < drawn.size() && drawn[i + 1] == '(') {
      line_drawing = drawn[i + 2] == '0';
      i += 3;
    } else if (lead < 0x20) {
      ++i;
    } else if (lead < 0x80) {
      count += line_drawing && lead == 'q' && kind == draws_all_lines_wide ? 2 : 1;
      ++i;
    } else if (euc) {
      // A terminal behind luit draws the box line (A8 A1) narrow in EUC-JP.
      const bool box_line = drawn.substr(i, 2) == "\xa8\xa1";
      count += lead == 0x8e || (box_line && kind == draws_narrow) ? 1 : 2;
      i += 2;
    } else {
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      const bool box_line = drawn.substr(i, length).rfind("\xe2\x94", 0) == 0;
      count += box_line && kind != draws_narrow ? 2 : 1;
      i += length;
    }
  }
  return count;
}

// Runs the program on a pseudo-terminal of 80 by 25, with `keys` typed
// before it has started, and reads until `until` comes (by default, exercise
// 4 shows its entry figure).
terminal_run run_on(terminal_kind kind, const char* locale, const char* setting,
                    const char* option, std::string_view keys = "4",
                    std::string_view until = "B C", const char* no_utf8_acs = nullptr) {
  terminal_run run;
  const bool euc = std::string_view(locale).find("EUC") != std::string_view::npos;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return run;
  if (pid == 0) {
    ::setenv("TERM", "xterm", 1);
    ::setenv("LC_ALL", locale, 1);
    if (euc) ::setenv("LOCPATH", euc_locale_dir().c_str(), 1);
    ::unsetenv("ESCDELAY");
    if (no_utf8_acs != nullptr) {
      ::setenv("NCURSES_NO_UTF8_ACS", no_utf8_acs, 1);
    } else {
      ::unsetenv("NCURSES_NO_UTF8_ACS");
    }
    if (setting != nullptr) {
      ::setenv("SANSU_AMBIGUOUS_WIDTH", setting, 1);
    } else {
      ::unsetenv("SANSU_AMBIGUOUS_WIDTH");
    }
    ::execl(SANSU_PROGRAM, SANSU_PROGRAM, option, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    ADD_FAILURE() << "typing ahead";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(master, chunk, sizeof chunk);
    if (n <= 0) break;
    run.output.append(chunk, static_cast<std::size_t>(n));
    for (;;) {
      const std::size_t request = run.output.find(cursor_request, run.after);
      if (request == std::string::npos) break;
      run.asked = true;
      run.after = request + cursor_request.size();
      if (kind == never_answers) continue;
      // What was drawn from the row's first column.
      const std::size_t start = run.output.rfind('\r', request) + 1;
      const int column =
          1 + columns(std::string_view(run.output).substr(start, request - start), euc, kind);
      const std::string answer = "\x1b[7;" + std::to_string(column) + "R";
      if (::write(master, answer.data(), answer.size()) < 0) ADD_FAILURE() << "answering";
    }
    if (run.output.find(until, run.after) != std::string::npos) {
      run.reached = true;
      break;
    }
  }
  ::kill(pid, SIGTERM);
  ::close(master);
  ::waitpid(pid, nullptr, 0);
  return run;
}

enum bar_glyph { box_line, line_drawing, halfwidth_mark };

TEST(TerminalWidth, BarsAreOneColumnOnEveryTerminal) {
  const struct {
    const char* name;
    terminal_kind kind;
    const char* locale;
    const char* setting;  // SANSU_AMBIGUOUS_WIDTH
    const char* option;
    bool asks;
    bar_glyph bar;
    const char* no_utf8_acs = nullptr;  // NCURSES_NO_UTF8_ACS
  } cases[] = {
      {"a wide terminal is found out", draws_wide, "C.UTF-8", nullptr, nullptr, true,
       line_drawing},
      {"a terminal with all lines wide gets the half-width mark", draws_all_lines_wide, "C.UTF-8",
       nullptr, nullptr, true, halfwidth_mark},
      {"a narrow terminal is found out", draws_narrow, "C.UTF-8", nullptr, nullptr, true,
       box_line},
      {"no answer counts as narrow", never_answers, "C.UTF-8", nullptr, nullptr, true, box_line},
      {"an EUC-JP terminal draws the line wide", draws_wide, "ja_JP.EUC-JP", nullptr, nullptr,
       true, line_drawing},
      // The locale counts the line two columns wide, curses with it: the
      // line-drawing set, one column for both, before the half-width mark.
      {"an EUC-JP terminal that draws the line narrow", draws_narrow, "ja_JP.EUC-JP", nullptr,
       nullptr, true, line_drawing},
      {"the variable says narrow", draws_wide, "C.UTF-8", "narrow", nullptr, false, box_line},
      {"the variable says wide", draws_narrow, "C.UTF-8", "wide", nullptr, false,
       halfwidth_mark},
      {"an unknown value of the variable asks", draws_wide, "C.UTF-8", "double", nullptr, true,
       line_drawing},
      {"the option wins over the variable", draws_wide, "C.UTF-8", "wide",
       "--ambiguous-width=narrow", false, box_line},
      {"the option asks when it says auto", draws_wide, "C.UTF-8", "narrow",
       "--ambiguous-width=auto", true, line_drawing},
      // luit sets NCURSES_NO_UTF8_ACS=1, and in Shift-JIS drops the switch
      // to the line-drawing set: the half-width mark, which it passes.
      {"behind luit, a wide terminal", draws_wide, "C.UTF-8", nullptr, nullptr, true,
       halfwidth_mark, "1"},
      {"behind luit, in EUC-JP", draws_narrow, "ja_JP.EUC-JP", nullptr, nullptr, true,
       halfwidth_mark, "1"},
      {"NCURSES_NO_UTF8_ACS=0 leaves the set in", draws_wide, "C.UTF-8", nullptr, nullptr, true,
       line_drawing, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool euc = std::string_view(c.locale).find("EUC") != std::string_view::npos;
    if (euc && euc_locale_dir().empty()) {
      ADD_FAILURE() << "localedef cannot build ja_JP.EUC-JP (Debian package locales)";
      continue;
    }
    const terminal_run run = run_on(c.kind, c.locale, c.setting, c.option, "4", "B C", c.no_utf8_acs);
    if (!run.reached) {
      ADD_FAILURE() << "no exercise 4 from the key typed ahead:\n" << run.output;
      continue;
    }
    EXPECT_EQ(run.asked, c.asks);
    // The screen after the last request: exactly one way of drawing the
    // entry figure's bar of four segments.
    const std::string_view shown = std::string_view(run.output).substr(run.after);
    const bool as_box_line = shown.find(euc ? "\xa8\xa1\xa8\xa1\xa8\xa1\xa8\xa1"
                                            : "\u2500\u2500\u2500\u2500") != std::string_view::npos;
    const bool as_halfwidth_mark = shown.find(euc ? "\x8e\xb0\x8e\xb0\x8e\xb0\x8e\xb0"
                                                  : "\uFF70\uFF70\uFF70\uFF70") != std::string_view::npos;
    EXPECT_EQ(as_box_line, c.bar == box_line) << shown;
    EXPECT_EQ(line_drawing_bar(shown), c.bar == line_drawing) << shown;
    EXPECT_EQ(as_halfwidth_mark, c.bar == halfwidth_mark) << shown;
  }
}

// A typed character that the terminal draws over two columns where
// ambiguous ones are wide, but curses counts as one: on such a terminal it
// shows as a full-width "？" so that the row stays in place, or, for the
// characters the program writes itself (×, ÷, the arrows, "…"), as two
// ASCII characters; elsewhere as itself, with a space for its second
// column.
TEST(TerminalWidth, ATypedAmbiguousCharacterKeepsTheRowInPlace) {
  const struct {
    terminal_kind kind;
    std::string_view typed;
    std::string_view echo;
  } cases[] = {
      {draws_wide, "\u00A7", "4\uFF1F6"},
      {draws_narrow, "\u00A7", "4\u00A7 6"},
      {draws_wide, "\u00D7", "4x 6"},
      {draws_narrow, "\u00D7", "4\u00D7 6"},
      {draws_wide, "\u00F7", "4/ 6"},
  };
  for (const auto& c : cases) {
    // Exercise 2, then "4", the character and "6" typed.
    const terminal_run run =
        run_on(c.kind, "C.UTF-8", nullptr, nullptr, "24" + std::string(c.typed) + "6", c.echo);
    EXPECT_TRUE(run.reached) << c.echo << ":\n" << run.output;
  }
}

// Code page 932's full-width minus has no form in EUC-JP; the JIS minus of
// the same code stands in for it, two columns wide like the rest.
TEST(TerminalWidth, TheMinusShowsInEucJp) {
  if (euc_locale_dir().empty()) GTEST_FAIL() << "localedef cannot build ja_JP.EUC-JP";
  // 2 1/4 - 1 3/4: the working shows "－" between the operands.
  const terminal_run run =
      run_on(draws_wide, "ja_JP.EUC-JP", nullptr, nullptr, "72 4 1 1 4 3\r", "\xa1\xdd");
  EXPECT_TRUE(run.reached) << run.output;
}

// The locale built for these tests goes with them.
class locale_cleanup : public testing::Environment {
 public:
  void TearDown() override {
    if (!built_locale_dir.empty()) std::filesystem::remove_all(built_locale_dir);
  }
};
const testing::Environment* const cleanup = testing::AddGlobalTestEnvironment(new locale_cleanup);

}  // namespace

namespace question {

using namespace std::chrono_literals;
using namespace sansu_test;

const std::string request = "\x1b[6n";

// The program asks only a terminal whose answer comes back to it: the
// keyboard is the very terminal the screen is on.
TEST(TheQuestion, IsAskedOnlyWhenTheKeyboardIsTheScreensTerminal) {
  const struct {
    const char* name;
    bool elsewhere;
    bool reopened;
    bool asks;
  } cases[] = {
      {"the same terminal", false, false, true},
      {"the same terminal opened again", false, true, true},
      {"another terminal", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pty_launch how;
    how.keyboard_elsewhere = c.elsewhere;
    how.keyboard_reopened = c.reopened;
    pty_program p = pty_start(how);
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    const bool asked = pty_read_until(p, request, 2s);
    EXPECT_EQ(asked, c.asks) << p.output;
    if (asked) pty_type(p, "\x1b[1;2R");
    EXPECT_TRUE(pty_read_until(p, "\xef\xbc\x9e", 5s)) << "no menu:\n" << p.output;  // ＞
    if (c.elsewhere) {
      char stray[64];
      EXPECT_LE(::read(p.keyboard_master, stray, sizeof stray), 0)
          << "the program wrote to its keyboard's terminal";
    }
    pty_type(p, "\x1b");
    const int status = pty_wait_end(p, 5s);
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "Escape at the menu, status " << status;
    pty_close(p);
  }
}

// An answer that comes after the program stopped waiting for it, whole or
// in pieces, 7-bit or 8-bit, is no key: the menu stays, and what is typed
// next is read as typed.
TEST(TheQuestion, ALateOrSplitAnswerIsNeverTakenForKeys) {
  struct step {
    int at_ms;  // after the request
    std::string bytes;
  };
  const struct {
    const char* name;
    std::vector<step> steps;
    std::string wanted;     // on the screen after the steps
    std::string unwanted;  // not on it after the wanted text shows
  } cases[] = {
      // Exercise 3 asks for two numbers; 12 and 18 have 6 as their
      // greatest common divisor.
      {"Escape, then the rest 40 ms later",
       {{600, "\x1b"}, {640, "[24;2R"}, {1000, "3"}, {1200, "12 18\r"}},
       "\xe6\x9c\x80\xe5\xa4\xa7\xe5\x85\xac\xe7\xb4\x84\xe6\x95\xb0\xe3\x81\xaf 6",  // 最大公約数は 6
       "R"},
      {"ESC [ , then the rest 40 ms later",
       {{600, "\x1b["}, {640, "24;2R"}, {1000, "3"}, {1200, "12 18\r"}},
       "\xe6\x9c\x80\xe5\xa4\xa7\xe5\x85\xac\xe7\xb4\x84\xe6\x95\xb0\xe3\x81\xaf 6", "R"},
      {"the 8-bit CSI",
       {{600, "\x9b" "1;2R"}, {1000, "3"}, {1200, "12 18\r"}},
       "\xe6\x9c\x80\xe5\xa4\xa7\xe5\x85\xac\xe7\xb4\x84\xe6\x95\xb0\xe3\x81\xaf 6", "R"},
      // The result of an entry typed ahead stays until a key is pressed.
      {"after an entry typed ahead",
       {{0, "312 18\r"}, {700, "\x1b[24;2R"}},
       "\xe6\x9c\x80\xe5\xa4\xa7\xe5\x85\xac\xe7\xb4\x84\xe6\x95\xb0\xe3\x81\xaf 6",
       "\xe7\xb4\xa0"},  // 素, of the menu's first line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pty_program p = pty_start(pty_launch{});
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    if (!pty_read_until(p, request, 5s)) {
      ADD_FAILURE() << "no question:\n" << p.output;
      pty_close(p);
      continue;
    }
    const auto asked = std::chrono::steady_clock::now();
    for (const step& s : c.steps) {
      const auto when = asked + std::chrono::milliseconds(s.at_ms);
      while (std::chrono::steady_clock::now() < when) pty_read_for(p, 1ms);
      pty_type(p, s.bytes);
    }
    const std::size_t after_request = p.output.find(request) + request.size();
    EXPECT_TRUE(pty_read_until(p, c.wanted, 5s, after_request)) << p.output.substr(after_request);
    pty_read_for(p, 500ms);
    const std::size_t shown = p.output.find(c.wanted, after_request);
    if (shown != std::string::npos) {
      EXPECT_EQ(p.output.find(c.unwanted, shown + c.wanted.size()), std::string::npos)
          << p.output.substr(shown);
    }
    EXPECT_EQ(pty_wait_end(p, 0ms), -1) << "the program ended";
    pty_close(p);
  }
}

// What the cursor's row of a terminal that draws every character one
// column wide shows at the end of `output`: carriage return, backspace and
// escape sequences move or draw nothing else.
std::string last_row(const std::string& output) {
  std::string row;
  std::size_t column = 0;
  auto put = [&](const std::string& character) {
    // Cells as strings, one per column.
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < row.size();) {
      const auto lead = static_cast<unsigned char>(row[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      cells.push_back(row.substr(i, length));
      i += length;
    }
    while (cells.size() <= column) cells.push_back(" ");
    cells[column++] = character;
    row.clear();
    for (const std::string& cell : cells) row += cell;
  };
  for (std::size_t i = 0; i < output.size();) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if (byte == '\n') {
      row.clear();
      column = 0;
      ++i;
    } else if (byte == '\r') {
      column = 0;
      ++i;
    } else if (byte == '\b') {
      if (column > 0) --column;
      ++i;
    } else if (byte == 0x1b && i + 1 < output.size() && output[i + 1] == '[') {
      i += 2;
      while (i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7E)) ++i;
      ++i;
    } else if (byte == 0x1b) {
      i += i + 1 < output.size() && output[i + 1] == '(' ? 3 : 2;
    } else if (byte < 0x20) {
      ++i;
    } else {
      const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      put(output.substr(i, length));
      i += length;
    }
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// Ended or stopped while it waits for the answer, the program leaves no
// trace of its question on the shell's row.
TEST(TheQuestion, LeavesNothingOnTheShellsRowWhenCutShort) {
  for (const int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    pty_launch how;
    how.as_job = true;  // a job that can stop
    pty_program p = pty_start(how);
    const pty_closer closer{p};
    ASSERT_GT(p.pid, 0);
    if (!pty_read_until(p, request, 5s)) {
      ADD_FAILURE() << "no question:\n" << p.output;
      pty_close(p);
      continue;
    }
    ::kill(p.pid, sig);
    if (sig == SIGTSTP) {
      const auto limit = std::chrono::steady_clock::now() + 5s;
      while (process_state(p.pid) != 'T' && std::chrono::steady_clock::now() < limit)
        pty_read_for(p, 5ms);
      EXPECT_EQ(process_state(p.pid), 'T') << "the job did not stop";
    } else {
      EXPECT_NE(pty_wait_end(p, 5s), -1) << "still running";
    }
    pty_read_for(p, 100ms);
    EXPECT_EQ(last_row(p.output), "") << p.output;
    pty_close(p);
  }
}

}  // namespace question
