// The command line and the output's failures, seen from outside: the built
// program run with arguments, its standard output sent to a pipe, to a full
// disk or to a pipe nobody reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "practice/topics.h"
#include "sansu_version.h"

namespace {

// A pipe, /dev/full, a pipe nobody reads, or a file that may grow no
// larger than 100 bytes (ulimit -f).
enum output_to { to_pipe, to_full_disk, to_closed_pipe, to_file_past_limit };

struct outcome {
  int status = -1;  // the exit status; -1 when killed or not ended in time
  std::string out;
  std::string err;
};

// Runs the program with `args` in the locale `locale`, `keys` on standard
// input (a pipe that then ends), and the settings of `environment`.
outcome run(const std::vector<std::string>& args, output_to where = to_pipe,
            const std::string& keys = "", const char* locale = "C.UTF-8",
            const std::vector<std::string>& environment = {}) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  // The keys are in the pipe before the program starts: a program that ends
  // at its first write cannot make writing them fail.
  ::signal(SIGPIPE, SIG_IGN);
  if (keys.size() > 65536 || ::write(in[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    ADD_FAILURE() << "keys";
  // A closed pipe has no reader from the start, so that even the program's
  // first write finds it closed.
  if (where == to_closed_pipe) {
    ::close(out[0]);
    out[0] = -1;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("LC_ALL", locale, 1);
    for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
    ::dup2(in[0], STDIN_FILENO);
    if (where == to_full_disk) {
      const int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, STDOUT_FILENO);
    } else if (where == to_file_past_limit) {
      char name[] = "/tmp/sansu-limit-XXXXXX";
      const int file = ::mkstemp(name);
      ::unlink(name);
      ::dup2(file, STDOUT_FILENO);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 100;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    } else {
      ::dup2(out[1], STDOUT_FILENO);
    }
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) ::close(fd);
    }
    std::vector<char*> argv{const_cast<char*>(SANSU_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SANSU_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::close(in[1]);

  outcome result;
  std::vector<pollfd> open_ends;
  if (out[0] >= 0) open_ends.push_back({out[0], POLLIN, 0});
  open_ends.push_back({err[0], POLLIN, 0});
  while (!open_ends.empty()) {
    const int ready = ::poll(open_ends.data(), open_ends.size(), 20000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {  // no end of output within 20 s
      ::kill(pid, SIGKILL);
      break;
    }
    for (std::size_t i = 0; i < open_ends.size(); ++i) {
      if (open_ends[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(open_ends[i].fd, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(open_ends[i].fd);
        open_ends.erase(open_ends.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      std::string& text = open_ends[i].fd == err[0] ? result.err : result.out;
      text.append(chunk, static_cast<std::size_t>(n));
    }
  }
  for (const pollfd& p : open_ends) ::close(p.fd);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  return result;
}

bool one_line(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

bool all_ascii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

TEST(CommandLine, HelpInJapaneseAndEnglishOnStandardOutput) {
  for (const char* option : {"--help", "-h", "--he"}) {
    const outcome o = run({option});
    EXPECT_EQ(o.status, 0) << option;
    EXPECT_EQ(o.err, "") << option;
    // Japanese first, in the locale's encoding (UTF-8 here), then English;
    // both name the options.
    const std::size_t japanese = o.out.find("使い方: sansu");
    const std::size_t english = o.out.find("Usage: sansu");
    ASSERT_NE(japanese, std::string::npos) << o.out;
    ASSERT_NE(english, std::string::npos) << o.out;
    EXPECT_LT(japanese, english);
    EXPECT_NE(o.out.find("--version", japanese), std::string::npos);
    EXPECT_NE(o.out.find("--version", english), std::string::npos);
  }
}

TEST(CommandLine, HelpInALocaleWithoutJapaneseIsTheEnglishAlone) {
  const outcome o = run({"--help"}, to_pipe, "", "C");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.find("Usage: sansu"), 0u) << o.out;
  EXPECT_TRUE(all_ascii(o.out)) << o.out;
}

// The first lines of the help and the version in GNU's form: the usage
// with its options repeatable, where to report a fault and the home page
// at the end of the help (in both halves), the copyright of LICENSE and
// the licence after the version.
TEST(CommandLine, HelpAndVersionSayWhereFaultsGoAndUnderWhatLicence) {
  const outcome help = run({"--help"});
  EXPECT_NE(help.out.find("使い方: sansu [オプション]...\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\nUsage: sansu [OPTION]...\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\n不具合の報告先: " SANSU_BUG_ADDRESS "\n"), std::string::npos) << help.out;
  const std::string tail = "\nReport bugs to: " SANSU_BUG_ADDRESS "\nsansu home page: <" SANSU_HOMEPAGE ">\n";
  ASSERT_GE(help.out.size(), tail.size());
  EXPECT_EQ(help.out.substr(help.out.size() - tail.size()), tail);

  std::ifstream licence(SANSU_SOURCE_DIR "/LICENSE");
  std::string line;
  while (std::getline(licence, line) && line.rfind("Copyright (c) ", 0) != 0) {
  }
  ASSERT_FALSE(line.empty());
  for (const char* option : {"--version", "-V"}) {
    const outcome o = run({option});
    EXPECT_EQ(o.status, 0) << option;
    EXPECT_EQ(o.err, "") << option;
    EXPECT_EQ(o.out.rfind("sansu " SANSU_VERSION "\nCopyright (C) " + line.substr(14) + "\nLicense MIT: ", 0), 0u)
        << o.out;
    EXPECT_NE(o.out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"), std::string::npos) << o.out;
  }
}

TEST(CommandLine, TheManualNamesTheSameVersion) {
  int pages = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SANSU_MANUAL_DIR)) {
    if (entry.path().extension() != ".1") continue;
    ++pages;
    std::ifstream page(entry.path());
    std::string line;
    while (std::getline(page, line) && line.rfind(".TH ", 0) != 0) {
    }
    EXPECT_NE(line.find("\"sansu " SANSU_VERSION "\""), std::string::npos)
        << entry.path() << ": " << line;
  }
  EXPECT_GT(pages, 0);
}

// A wrong command line: nothing runs, nothing on standard output, one line
// on standard error that names what was wrong and points to --help.
TEST(CommandLine, AWrongOptionOrAnOperandIsOneLineAndStatusTwo) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--colour"}, "'--colour'"},
      {{"-x"}, "'-x'"},
      {{"-xV"}, "'-x'"},
      {{"--help=yes"}, "'--help=yes'"},
      {{"6"}, "'6'"},
      {{"--", "--help"}, "'--help'"},
      {{"-"}, "'-'"},
  };
  for (const auto& c : cases) {
    const outcome o = run(c.args);
    const std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    EXPECT_TRUE(one_line(o.err)) << shown << ": " << o.err;
    EXPECT_EQ(o.err.rfind("sansu: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("sansu --help"), std::string::npos) << o.err;
  }
}

// A value from outside is shown in quotes with every byte that does not
// print escaped, and a long one cut, so that a message can neither send the
// terminal control sequences nor flood it; what the locale prints (Japanese
// in UTF-8) stays as it is.
TEST(CommandLine, AValueInAMessageIsQuotedEscapedAndCut) {
  const std::string long_word(130000, 'x');
  const std::string japanese_title =
      "とても長い題名のプリントです。とても長い題名のプリントです。とても長い題名のプリントです。"
      "とても長い題名のプリントです。とても長い題名のプリントです。とても長い題名のプリントです。";
  const struct {
    std::vector<std::string> args;
    const char* locale;
    std::string shown;
  } cases[] = {
      {{"--worksheet", "add", "--title", "\x1b]2;OWNED\a\x1b[2J"}, "C.UTF-8", "'\\e]2;OWNED\\a\\e[2J'"},
      {{"--practice", "--seed", "a\x01\tb\x7f"}, "C.UTF-8", "'a\\x01\\tb\\x7F'"},
      {{"--\x1b[31mred"}, "C.UTF-8", "'--\\e[31mred'"},
      {{"-\x1b"}, "C.UTF-8", "'-\\e'"},
      {{"--practice", "--seed", "it's\\"}, "C.UTF-8", "'it\\'s\\\\'"},
      {{"--worksheet", "add", "--paper", "a4\xe3\x81"}, "C.UTF-8", "'a4\\xE3\\x81'"},
      {{long_word}, "C.UTF-8", "'" + std::string(64, 'x') + "'... (130000 bytes)"},
      {{"--worksheet", "add", "--title", japanese_title}, "C.UTF-8",
       "'" + japanese_title.substr(0, 64 * 3) + "'... (270 bytes)"},
      {{"--worksheet", "add", "--paper", "ｃ４"}, "C", "'\\xEF\\xBD\\x83\\xEF\\xBC\\x94'"},
  };
  for (const auto& c : cases) {
    const outcome o = run(c.args, to_pipe, "", c.locale);
    EXPECT_EQ(o.status, 2) << c.shown;
    EXPECT_EQ(o.out, "") << c.shown;
    EXPECT_TRUE(one_line(o.err)) << o.err;
    EXPECT_NE(o.err.find(c.shown), std::string::npos) << o.err;
    EXPECT_LT(o.err.size(), 400u) << c.shown;
    for (std::size_t i = 0; i + 1 < o.err.size(); ++i) {
      const auto byte = static_cast<unsigned char>(o.err[i]);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << "byte " << int{byte} << " in " << o.err;
    }
  }
}

// An abbreviation of more than one long option names them all.
TEST(CommandLine, AnAmbiguousAbbreviationNamesTheOptionsItCouldBe) {
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--versio"}, "ambiguous option '--versio': --version or --versions;"},
      {{"--ver=2"}, "ambiguous option '--ver=2': --version or --versions;"},
      {{"--no"}, "ambiguous option '--no': --no-answers or --no-record;"},
  };
  for (const auto& c : cases) {
    const outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << c.said;
    EXPECT_TRUE(one_line(o.err)) << o.err;
    EXPECT_NE(o.err.find("sansu: " + c.said), std::string::npos) << o.err;
  }
}

// Output that cannot be written is said so, in one line, with status 1:
// the help and the version as much as a working.
TEST(CommandLine, AWriteErrorIsOneLineAndStatusOne) {
  const struct {
    std::vector<std::string> args;
    output_to where;
    std::string keys;
    std::string reason;
  } cases[] = {
      {{"--help"}, to_full_disk, "", "No space left on device"},
      {{"--version"}, to_full_disk, "", "No space left on device"},
      {{}, to_full_disk, "3" "12 18\n\x1b\x1b", "No space left on device"},
      {{}, to_closed_pipe, "3" "12 18\n\x1b\x1b", "Broken pipe"},
      {{"--help"}, to_closed_pipe, "", "Broken pipe"},
      {{}, to_file_past_limit, "3" "12 18\n\x1b\x1b", "File too large"},
      {{"--worksheet", "add"}, to_file_past_limit, "", "File too large"},
  };
  for (const auto& c : cases) {
    const std::string shown = (c.args.empty() ? "keys" : c.args[0]) + " to " +
                              (c.where == to_full_disk     ? "a full disk"
                               : c.where == to_closed_pipe ? "a closed pipe"
                                                           : "a file past its size limit");
    const outcome o = run(c.args, c.where, c.keys);
    EXPECT_EQ(o.status, 1) << shown;
    EXPECT_EQ(o.err, "sansu: write error: " + c.reason + "\n") << shown;
  }
}

// Practice's options: named in both halves of the help, and refused in one
// line with status 2 when their value is bad or they stand without
// --practice.
TEST(CommandLine, HelpNamesPracticeAndItsOptions) {
  const outcome o = run({"--help"});
  const std::size_t english = o.out.find("Usage: sansu");
  ASSERT_NE(english, std::string::npos) << o.out;
  for (const char* option : {"--practice", "--level", "--seed", "--no-record"}) {
    EXPECT_LT(o.out.find(option), english) << option;
    EXPECT_NE(o.out.find(option, english), std::string::npos) << option;
  }
}

TEST(CommandLine, PracticeOptionsRefusedWithTheirValue) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"-p", "--level", "0"}, "'0'"},
      // One past the most levels of any topic.
      {{"-p", "--level", std::to_string(sansu::most_levels() + 1)}, "'" + std::to_string(sansu::most_levels() + 1) + "'"},
      {{"-p", "--level", "3x"}, "'3x'"},
      {{"-p", "--level=-1"}, "'-1'"},
      {{"-p", "--level"}, "'--level'"},
      {{"-p", "--seed", "class-5"}, "'class-5'"},
      {{"-p", "--seed", ""}, "''"},
      {{"-p", "--seed", "abcdefghijklmnopq"}, "'abcdefghijklmnopq'"},
      {{"--seed", "class5"}, "'--seed'"},
      {{"--level", "2"}, "'--level'"},
      {{"--no-record"}, "'--no-record'"},
      {{"-p", "--worksheet", "add"}, "'--worksheet'"},
      {{"-p", "3"}, "'3'"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    const outcome o = run(c.args, to_pipe, "\x1b");
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    EXPECT_TRUE(one_line(o.err)) << shown << ": " << o.err;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << shown << ": " << o.err;
  }
}

// The practice menu ("れんしゅう" in code page 932) instead of the menu of
// seven; Escape there ends with status 0.
TEST(CommandLine, PracticeStartsThePracticeMenu) {
  const std::string practice_title = "\x82\xea\x82\xf1\x82\xb5\x82\xe3\x82\xa4";
  const std::string level_two = "\x83\x8c\x83\x78\x83\x8b \x82\x51";  // "レベル ２"
  const struct {
    std::vector<std::string> args;
    bool practice;
  } cases[] = {
      {{"-p", "--no-record"}, true},
      {{"--practice", "--seed", "Class5", "--level", "2", "--no-record"}, true},
      {{"--practice", "--seed=abc", "--level=2", "--no-record"}, true},
      {{}, false},
  };
  for (const auto& c : cases) {
    const outcome o = run(c.args, to_pipe, "\x1b");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.find(practice_title) != std::string::npos, c.practice);
    if (c.args.size() > 2) {
      EXPECT_NE(o.out.find(level_two), std::string::npos);
    }
  }
}

// A write may take only part of what it is given (a socket, a slow
// device): the rest is written after it, and nothing is lost. Every write
// to standard output takes at most 100 bytes here.
TEST(CommandLine, OutputTakenInSmallPiecesArrivesWhole) {
  const std::string keys = "1" "1000\n\x1b" "3" "12 18\n\x1b\x1b";
  const outcome whole = run({}, to_pipe, keys);
  const outcome pieces = run({}, to_pipe, keys, "C.UTF-8",
                             {"LD_PRELOAD=" SANSU_SHORT_WRITES, "ASAN_OPTIONS=verify_asan_link_order=0"});
  ASSERT_EQ(whole.status, 0);
  ASSERT_GT(whole.out.size(), 1000u);
  EXPECT_EQ(pieces.status, 0) << pieces.err;
  EXPECT_EQ(pieces.err, "short writes: loaded\n") << "the preload did not take";
  EXPECT_EQ(pieces.out.size(), whole.out.size());
  EXPECT_TRUE(pieces.out == whole.out);
}

}  // namespace
