// The record of practice answers on POSIX (hosts/posix/record.cpp): where
// it goes, the modes it is made with, what it refuses, lines read back, and
// two programs appending at once. Each case runs in a child process of its
// own, since the record's directory is found once per process; the parent
// looks at the files with its own eyes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/posix/posix_host.h"
#include "hosts/posix/record.h"

// Only record.cpp of the host is linked here: the host's state it reads
// is this test's.
sansu::posix_host_state sansu::posix = {sansu::front_none, sansu::width_unset, true};

namespace {

namespace fs = std::filesystem;

struct sandbox {
  fs::path root;
  sandbox() {
    char name[] = "/tmp/sansu-record-XXXXXX";
    root = ::mkdtemp(name);
  }
  ~sandbox() {
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
  }
};

struct child_result {
  int status = -1;
  std::string out;  // what the child wrote to standard output
};

// Runs `body` in a child with XDG_STATE_HOME and HOME as given (nullptr:
// unset); the child's exit status is body's.
child_result in_child(const char* state_home, const char* home, const std::function<int()>& body) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    ::dup2(out[1], STDOUT_FILENO);
    if (state_home != nullptr) ::setenv("XDG_STATE_HOME", state_home, 1); else ::unsetenv("XDG_STATE_HOME");
    if (home != nullptr) ::setenv("HOME", home, 1); else ::unsetenv("HOME");
    std::fflush(stdout);
    const int status = body();
    std::fflush(stdout);
    ::_exit(status);
  }
  ::close(out[1]);
  child_result result;
  char chunk[4096];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) result.out.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  return result;
}

// Appends each line; the status counts the appends that failed.
std::function<int()> appending(std::vector<std::string> lines) {
  return [lines] {
    int failed = 0;
    for (const std::string& line : lines) failed += sansu::host_record_append(line.data(), line.size()) ? 0 : 1;
    return failed;
  };
}

// Reads the record through, each line it gives on a row of standard
// output; `size` is the buffer the lines are read into.
std::function<int()> reading(int size) {
  return [size] {
    std::vector<char> line(static_cast<std::size_t>(size));
    sansu::host_record_rewind();
    while (sansu::host_record_next_line(line.data(), size)) std::printf("%s\n", line.data());
    return 0;
  };
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

unsigned mode_of(const fs::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(Record, MadeWhereTheEnvironmentSaysWithPrivateModes) {
  sandbox box;
  const std::string state = (box.root / "state").string();
  const std::string home = (box.root / "home").string();
  const struct {
    const char* state_home;
    fs::path file;
    fs::path first_made;  // the first directory the program had to make
  } cases[] = {
      {state.c_str(), box.root / "state/sansu/record.tsv", box.root / "state"},
      {nullptr, box.root / "home/.local/state/sansu/record.tsv", box.root / "home/.local"},
      {"", box.root / "home/.local/state/sansu/record.tsv", box.root / "home/.local"},
      // A relative path is no place to keep anything: the default is used.
      {"relative/state", box.root / "home/.local/state/sansu/record.tsv", box.root / "home/.local"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state_home == nullptr ? "(unset)" : c.state_home);
    fs::create_directory(home);
    const child_result r = in_child(c.state_home, home.c_str(), appending({"one\tline", "two"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file_text(c.file), "one\tline\ntwo\n");
    EXPECT_EQ(mode_of(c.file), 0600u);
    EXPECT_EQ(mode_of(c.file.parent_path()), 0700u);
    EXPECT_EQ(mode_of(c.first_made), 0700u);
    EXPECT_FALSE(fs::exists(box.root / "relative"));
    fs::remove_all(state);
    fs::remove_all(home);
  }
}

// The state directory and the path to it are the user's own: links on the
// way (a dotfile manager's ~/.local, say) are followed, and so are "." and
// "..". Only sansu/ and the file are never followed (below).
TEST(Record, TheUsersOwnPathIsFollowedLinksAndAll) {
  sandbox box;
  const fs::path home = box.root / "home";
  const fs::path dots = box.root / "dots";
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string state_home;  // empty: unset
    fs::path file;
  } cases[] = {
      {"~/.local a link", [&] { fs::create_directories(dots / "local"); fs::create_directory_symlink(dots / "local", home / ".local"); },
       "", dots / "local/state/sansu/record.tsv"},
      {"~/.local/state a link",
       [&] {
         fs::create_directories(dots / "state");
         fs::create_directory(home / ".local");
         fs::create_directory_symlink(dots / "state", home / ".local/state");
       },
       "", dots / "state/sansu/record.tsv"},
      {"XDG_STATE_HOME a link", [&] { fs::create_directories(dots / "x"); fs::create_directory_symlink(dots / "x", box.root / "link"); },
       (box.root / "link").string(), dots / "x/sansu/record.tsv"},
      {"XDG_STATE_HOME with . and ..", [&] { fs::create_directories(dots / "a"); },
       (dots / "a/./../b/.").string(), dots / "b/sansu/record.tsv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directory(home);
    c.prepare();
    const char* state_home = c.state_home.empty() ? nullptr : c.state_home.c_str();
    EXPECT_EQ(in_child(state_home, home.c_str(), appending({"a line"})).status, 0);
    EXPECT_EQ(file_text(c.file), "a line\n");
    EXPECT_EQ(mode_of(c.file.parent_path()), 0700u);
    EXPECT_EQ(in_child(state_home, home.c_str(), reading(64)).out, "a line\n");
    fs::remove_all(home);
    fs::remove_all(dots);
    fs::remove_all(box.root / "link");
  }
}

TEST(Record, LinesGoOnAfterThoseOfAnEarlierRunAndAreReadBack) {
  sandbox box;
  const std::string state = box.root.string();
  EXPECT_EQ(in_child(state.c_str(), nullptr, appending({"first"})).status, 0);
  EXPECT_EQ(in_child(state.c_str(), nullptr, appending({"second", "third"})).status, 0);
  EXPECT_EQ(in_child(state.c_str(), nullptr, reading(64)).out, "first\nsecond\nthird\n");
}

// What cannot be a line is skipped: one longer than the reader's buffer
// (and one longer than the host reads at once), and a last line without its
// line feed. A line appended after such a cut one starts a line of its own.
TEST(Record, LinesThatCannotBeReadAreSkipped) {
  sandbox box;
  const std::string state = box.root.string();
  fs::create_directory(box.root / "sansu");
  fs::permissions(box.root / "sansu", fs::perms::owner_all, fs::perm_options::replace);
  const fs::path file = box.root / "sansu/record.tsv";
  write_file(file, "kept 1\n" + std::string(40, 'x') + "\nkept 2\n" + std::string(10000, 'y') +
                       "\nkept 3\n\ncut in the mid");
  EXPECT_EQ(in_child(state.c_str(), nullptr, reading(32)).out, "kept 1\nkept 2\nkept 3\n\n");
  EXPECT_EQ(in_child(state.c_str(), nullptr, appending({"after"})).status, 0);
  EXPECT_EQ(in_child(state.c_str(), nullptr, reading(32)).out,
            "kept 1\nkept 2\nkept 3\n\ncut in the mid\nafter\n");
}

// A record written with CR LF line endings (copied through another
// system, say) reads as the same lines.
TEST(Record, LinesEndedCrLfReadAsTheirText) {
  sandbox box;
  const std::string state = box.root.string();
  fs::create_directory(box.root / "sansu");
  fs::permissions(box.root / "sansu", fs::perms::owner_all, fs::perm_options::replace);
  write_file(box.root / "sansu/record.tsv", "one\tline\r\ntwo\r\n\r\nthree\n");
  EXPECT_EQ(in_child(state.c_str(), nullptr, reading(32)).out, "one\tline\ntwo\n\nthree\n");
}

// A record longer than sansu::record_tail_bytes is read from the first line
// that starts in its last record_tail_bytes, however long it is; one no
// longer, from its first line.
TEST(Record, ALongRecordIsReadFromTheLinesOfItsEnd) {
  sandbox box;
  const std::string state = box.root.string();
  fs::create_directory(box.root / "sansu");
  fs::permissions(box.root / "sansu", fs::perms::owner_all, fs::perm_options::replace);
  const long tail = sansu::record_tail_bytes;
  const struct {
    const char* what;
    long lines;  // of 100 bytes, before a last one of 100 to 199
    long into;   // where the last record_tail_bytes start, into a line
  } cases[] = {
      {"shorter", tail / 100 - 10, 0},
      {"exactly as long", (tail - 100 - tail % 100) / 100, 0},
      {"longer, the tail starting at a line", tail / 100 + 5, 0},
      {"longer, the tail starting a byte into a line", tail / 100 + 5, 1},
      {"longer, the tail starting at a line feed", tail / 100 + 5, 99},
      {"twenty times as long", 20 * tail / 100, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    std::vector<std::pair<long, std::string>> lines;  // each line's offset and text
    auto add = [&](std::string line, std::size_t length) {
      line.resize(length - 1, '.');
      lines.emplace_back(static_cast<long>(text.size()), line);
      text += line + "\n";
    };
    for (long n = 0; n < c.lines; ++n) add("line " + std::to_string(n), 100);
    add("last", static_cast<std::size_t>(100 + (tail + c.into) % 100));
    const long size = static_cast<long>(text.size());
    ASSERT_TRUE(size <= tail || (size - tail) % 100 == c.into);
    std::string expected;
    for (const auto& [offset, line] : lines) {
      if (size - offset <= tail) expected += line + "\n";
    }
    if (size <= tail) {
      EXPECT_EQ(expected, text);
    }
    write_file(box.root / "sansu/record.tsv", text);
    const std::string got = in_child(state.c_str(), nullptr, reading(256)).out;
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << got.substr(0, 200);
  }
}

// Two programs appending at the same time: every line comes out whole, and
// none is lost.
TEST(Record, TwoProgramsAtOnceInterleaveWholeLines) {
  sandbox box;
  const std::string state = box.root.string();
  constexpr int each = 3000;
  auto lines_of = [](char letter) {
    std::vector<std::string> lines;
    for (int i = 0; i < each; ++i) lines.push_back(std::string(1, letter) + std::to_string(i) + std::string(150, letter));
    return lines;
  };
  const std::vector<std::string> a = lines_of('a');
  const std::vector<std::string> b = lines_of('b');
  const pid_t first = ::fork();
  if (first == 0) ::_exit(in_child(state.c_str(), nullptr, appending(a)).status);
  const child_result second = in_child(state.c_str(), nullptr, appending(b));
  int raw = 0;
  ::waitpid(first, &raw, 0);
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);

  std::set<std::string> expected(a.begin(), a.end());
  expected.insert(b.begin(), b.end());
  std::ifstream in(box.root / "sansu/record.tsv");
  std::multiset<std::string> found;
  // An empty line is no line: one program may have seen the other's line
  // half written when it opened the file, and ended it with a line feed.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) found.insert(line);
  }
  EXPECT_EQ(found.size(), 2u * each);
  EXPECT_TRUE(std::equal(found.begin(), found.end(), expected.begin(), expected.end()));
}

// Where the record cannot be kept safely, nothing is written, nothing is
// read, and the append says it failed.
TEST(Record, AnUnsafeOrUnwritablePlaceKeepsNothing) {
  sandbox box;
  const fs::path elsewhere = box.root / "elsewhere";
  fs::create_directory(elsewhere);
  write_file(elsewhere / "record.tsv", "not the pupil's\n");
  const struct {
    const char* what;
    std::function<void(const fs::path& state)> prepare;
  } cases[] = {
      {"the state directory a file", [](const fs::path& s) { write_file(s, ""); }},
      {"sansu a link to another directory",
       [&](const fs::path& s) { fs::create_directory(s); fs::create_directory_symlink(elsewhere, s / "sansu"); }},
      {"sansu writable by others",
       [](const fs::path& s) { fs::create_directories(s / "sansu"); fs::permissions(s / "sansu", fs::perms::all); }},
      {"the record a link",
       [&](const fs::path& s) {
         fs::create_directories(s / "sansu");
         fs::permissions(s / "sansu", fs::perms::owner_all, fs::perm_options::replace);
         fs::create_symlink(elsewhere / "record.tsv", s / "sansu/record.tsv");
       }},
      {"the record a named pipe",
       [](const fs::path& s) {
         fs::create_directories(s / "sansu");
         fs::permissions(s / "sansu", fs::perms::owner_all, fs::perm_options::replace);
         ::mkfifo((s / "sansu/record.tsv").c_str(), 0600);
       }},
      {"sansu not the user's, or not writable",
       [](const fs::path& s) {
         fs::create_directories(s / "sansu");
         fs::permissions(s / "sansu", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
         if (::geteuid() == 0 && ::chown((s / "sansu").c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
       }},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path state = box.root / ("state" + std::to_string(index++));
    c.prepare(state);
    const child_result append = in_child(state.c_str(), nullptr, appending({"a line"}));
    EXPECT_EQ(append.status, 1);
    EXPECT_EQ(in_child(state.c_str(), nullptr, reading(64)).out, "");
    EXPECT_EQ(file_text(elsewhere / "record.tsv"), "not the pupil's\n");
  }
}

TEST(Record, NoRecordKeepsAndReadsNothing) {
  sandbox box;
  const std::string state = box.root.string();
  EXPECT_EQ(in_child(state.c_str(), nullptr, appending({"kept"})).status, 0);
  auto off = [](std::function<int()> body) {
    return [body] {
      sansu::posix.record_kept = false;
      return body();
    };
  };
  EXPECT_EQ(in_child(state.c_str(), nullptr, off(appending({"not kept"}))).status, 0);
  EXPECT_EQ(in_child(state.c_str(), nullptr, off(reading(64))).out, "");
  EXPECT_EQ(file_text(box.root / "sansu/record.tsv"), "kept\n");
}

}  // namespace
