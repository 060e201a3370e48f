// Runs the built program the way a pupil or a script does: keys on standard
// input, its output read back through the screen model.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace sansu_test {

struct program_run {
  // Every screen as it stood right before the program cleared it, then the
  // screen at the end of the run.
  std::vector<sansu::screen_state> screens;
  std::string output;    // the bytes the program wrote, as written
  int exit_status = -1;  // -1 when it did not exit by itself
  bool timed_out = false;
};

program_run run_sansu(std::string_view keys,
                      std::chrono::milliseconds limit = std::chrono::seconds(20));
// The same with arguments on the command line.
program_run run_sansu(std::string_view keys, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit = std::chrono::seconds(20));

// UTF-8 text in code page 932, as the keyboard delivers it and the
// program's literals are.
std::string cp932(const std::string& utf8);

// The built program run as a command: standard input /dev/null, the
// locale `locale` (LOCPATH when `locale_dir` is given), standard output to
// a file (or to /dev/full), read back with standard error.
struct command_run {
  int status = -1;  // -1 when it did not exit by itself
  std::string out;
  std::string err;
};
struct command_options {
  bool to_full_disk = false;
  const char* locale = "C.UTF-8";
  std::string locale_dir;
};
command_run run_command(const std::vector<std::string>& args, const command_options& options = {});

// The text of a screen, in UTF-8: a full-width character once, at its left
// column; a bar segment as U+2500; a blank cell as a space.
std::string cells_text(const sansu::screen_state& s, int row, int first_column, int last_column);
// One row, trailing blanks dropped.
std::string row_text(const sansu::screen_state& s, int row);
// All rows, numbered, for failure messages.
std::string screen_dump(const sansu::screen_state& s);

// Feeds bytes through a fresh screen model and returns the screen.
sansu::screen_state screen_after(std::string_view bytes);

}  // namespace sansu_test
