/*
 * Runs the built program as a child process and turns what it prints into something a test can
 * compare. run_sansu sends keys through a pipe and replays the output through the console parser,
 * keeping a copy of the screen at each clear; run_command instead gathers plain output and errors
 * through temporary files. The text functions turn screen cells into UTF-8. The replay and
 * screen_after share the global screen and parser and reset them first, so results are kept as
 * copies.
 */
#include "tests/harness.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console_parser.h"

namespace sansu_test {

namespace {

constexpr std::string_view clear_sequence = "\x1b[2J";

// Keys and output are moved in one poll loop: if all keys were written first, parent and child
// could each wait for the other on a full pipe. The write end does not block, and SIGPIPE is
// ignored so that a child which exits early causes a write error here instead of ending the test
// process.
std::string read_all_with_input(std::string_view keys, const std::vector<std::string>& args,
                                std::chrono::milliseconds limit, int& status, bool& timed_out) {
  int to_child[2];
  int from_child[2];
  if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], STDIN_FILENO);
    ::dup2(from_child[1], STDOUT_FILENO);
    ::close(to_child[0]);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::close(from_child[1]);
    std::vector<char*> argv{const_cast<char*>(SANSU_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SANSU_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  ::signal(SIGPIPE, SIG_IGN);
  ::fcntl(to_child[1], F_SETFL, O_NONBLOCK);

  std::string output;
  std::size_t written = 0;
  int input = to_child[1];
  // With no keys the pipe is closed at once, so the child reads end of input.
  if (keys.empty()) {
    ::close(input);
    input = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  timed_out = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timed_out = true;
      break;
    }
    pollfd fds[2] = {{from_child[0], POLLIN, 0}, {input, POLLOUT, 0}};
    const int ready = ::poll(fds, input >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // Any event leads to a read, not just POLLIN: a hang-up is reported by itself, and the read of
    // 0 bytes is what ends the loop.
    if (fds[0].revents != 0) {
      char chunk[65536];
      const ssize_t n = ::read(from_child[0], chunk, sizeof chunk);
      if (n <= 0) break;
      output.append(chunk, static_cast<std::size_t>(n));
    }
    if (input >= 0 && fds[1].revents != 0) {
      const ssize_t n = ::write(input, keys.data() + written, keys.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A full pipe (EAGAIN) is tried again later. After any other error the remaining keys are
      // dropped, but the output is still read to its end.
      if (n < 0 && errno != EAGAIN) written = keys.size();
      if (written == keys.size()) {
        ::close(input);
        input = -1;
      }
    }
  }
  if (input >= 0) ::close(input);
  ::close(from_child[0]);
  // Killed before the wait below, which would otherwise block on a child that hangs.
  if (timed_out) ::kill(pid, SIGKILL);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  // -1 stands for a timeout or death by a signal; 127 comes from the child when execv fails.
  status = (!timed_out && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  return output;
}

// A wide character is written whole at its left half and the right half adds nothing, so a text
// can have fewer characters than columns. The bar has its own case because 0x95 alone is a lead
// byte in code page 932 and would not convert.
std::string cell_utf8(const sansu::screen_cell& cell) {
  switch (cell.kind) {
    case sansu::cell_blank: return " ";
    case sansu::cell_bar: return "\u2500";
    case sansu::cell_wide_right: return "";
    default: break;
  }
  char in_bytes[2] = {static_cast<char>(cell.lead), static_cast<char>(cell.trail)};
  std::size_t in_left = cell.kind == sansu::cell_wide_left ? 2 : 1;
  // ASCII needs no conversion. A single byte above it does: 0xB1 is a half-width katakana, three
  // bytes in UTF-8.
  if (in_left == 1 && cell.lead < 0x80) return std::string(1, static_cast<char>(cell.lead));
  // Opened at the first use and kept for later calls; the state is reset before each conversion.
  static iconv_t convert = ::iconv_open("UTF-8", "CP932");
  char out_bytes[8];
  char* in = in_bytes;
  char* out = out_bytes;
  std::size_t out_left = sizeof out_bytes;
  ::iconv(convert, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(convert, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return "?";
  return std::string(out_bytes, sizeof out_bytes - out_left);
}

}  // namespace

program_run run_sansu(std::string_view keys, std::chrono::milliseconds limit) {
  return run_sansu(keys, {}, limit);
}

program_run run_sansu(std::string_view keys, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit) {
  program_run run;
  run.output = read_all_with_input(keys, args, limit, run.exit_status, run.timed_out);
  sansu::screen_reset();
  sansu::parser_reset();
  std::string_view rest = run.output;
  // Each screen is copied just before the clear that would wipe it, and the last one after all
  // output. Two clears therefore give three screens, the first blank if the output opens with a
  // clear.
  for (;;) {
    const std::size_t at = rest.find(clear_sequence);
    if (at == std::string_view::npos) break;
    sansu::parser_feed(rest.data(), at);
    run.screens.push_back(sansu::screen);
    sansu::parser_feed(rest.data() + at, clear_sequence.size());
    rest.remove_prefix(at + clear_sequence.size());
  }
  sansu::parser_feed(rest.data(), rest.size());
  run.screens.push_back(sansu::screen);
  return run;
}

// Rows and columns count from 1, and last_column is included. A range that starts on a right half
// leaves that character out; one that ends on a left half has it whole.
std::string cells_text(const sansu::screen_state& s, int row, int first_column, int last_column) {
  std::string text;
  for (int column = first_column; column <= last_column; ++column) {
    text += cell_utf8(s.cells[row - 1][column - 1]);
  }
  return text;
}

// Only trailing ASCII spaces are cut: leading ones stay, as does a full-width space at the end.
std::string row_text(const sansu::screen_state& s, int row) {
  std::string text = cells_text(s, row, 1, sansu::screen_columns);
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string screen_dump(const sansu::screen_state& s) {
  std::string dump;
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label;
    dump += row_text(s, row);
    dump += '\n';
  }
  char cursor[48];
  std::snprintf(cursor, sizeof cursor, "cursor %d,%d%s\n", s.row, s.column,
                s.wrap_pending ? " (wrap pending)" : "");
  return dump + cursor;
}

sansu::screen_state screen_after(std::string_view bytes) {
  sansu::screen_reset();
  sansu::parser_reset();
  sansu::parser_feed(bytes.data(), bytes.size());
  return sansu::screen;
}

namespace {

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string cp932(const std::string& utf8) {
  iconv_t to = ::iconv_open("CP932", "UTF-8");
  // Code page 932 needs at most two bytes for a character, so this is room enough. A three-byte
  // kana gets 10 bytes, uses 2, leaves out_left at 8 and is cut to 2 below.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* o = out.data();
  std::size_t out_left = out.size();
  ::iconv(to, &in, &in_left, &o, &out_left);
  ::iconv_close(to);
  out.resize(out.size() - out_left);
  return out;
}

// Output goes to files, which do not fill up as a pipe does, so the parent can simply wait and
// read them afterwards. The paths are made before the fork, so both processes use the same names.
// Calls in one process share those names and must not overlap.
command_run run_command(const std::vector<std::string>& args, const command_options& options) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto out_path = dir / ("sansu_out_" + std::to_string(::getpid()));
  const auto err_path = dir / ("sansu_err_" + std::to_string(::getpid()));
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("LC_ALL", options.locale, 1);
    if (!options.locale_dir.empty()) ::setenv("LOCPATH", options.locale_dir.c_str(), 1);
    // Every write to /dev/full fails for want of space. The output file is then not created, so it
    // is not read below, and removing a file that does not exist is no error.
    const int out = ::open(options.to_full_disk ? "/dev/full" : out_path.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(SANSU_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SANSU_PROGRAM, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  command_run result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!options.to_full_disk) result.out = file_text(out_path);
  result.err = file_text(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return result;
}

}  // namespace sansu_test
