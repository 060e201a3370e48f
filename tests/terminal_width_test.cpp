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
// draws no other wide one); EUC-JP: a two-byte character two, a half-width
// one (after SS2) one, as EUC-JP terminals draw them. Other escape
// sequences take none.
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
      count += lead == 0x8e ? 1 : 2;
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
                    std::string_view until = "B C") {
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
      {"the variable says narrow", draws_wide, "C.UTF-8", "narrow", nullptr, false, box_line},
      {"the variable says wide", draws_narrow, "C.UTF-8", "wide", nullptr, false,
       halfwidth_mark},
      {"an unknown value of the variable asks", draws_wide, "C.UTF-8", "double", nullptr, true,
       line_drawing},
      {"the option wins over the variable", draws_wide, "C.UTF-8", "wide",
       "--ambiguous-width=narrow", false, box_line},
      {"the option asks when it says auto", draws_wide, "C.UTF-8", "narrow",
       "--ambiguous-width=auto", true, line_drawing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool euc = std::string_view(c.locale).find("EUC") != std::string_view::npos;
    if (euc && euc_locale_dir().empty()) {
      ADD_FAILURE() << "localedef cannot build ja_JP.EUC-JP (Debian package locales)";
      continue;
    }
    const terminal_run run = run_on(c.kind, c.locale, c.setting, c.option);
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
// shows as a full-width "？" so that the row stays in place; elsewhere as
// itself, with a space for its second column.
TEST(TerminalWidth, ATypedAmbiguousCharacterKeepsTheRowInPlace) {
  const struct {
    terminal_kind kind;
    std::string_view echo;
  } cases[] = {
      {draws_wide, "4\uFF1F6"},
      {draws_narrow, "4\u00D7 6"},
  };
  for (const auto& c : cases) {
    // Exercise 2, then "4×6" typed.
    const terminal_run run = run_on(c.kind, "C.UTF-8", nullptr, nullptr, "24\u00D76", c.echo);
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
