// The command line of the POSIX host.
#pragma once

#include <cstdint>

#include "hosts/posix/posix_host.h"
#include "practice/problems.h"
#include "practice/step_progress.h"

namespace sansu {

// The program's modes: the menu of exercises, practice, a printed
// worksheet, the class report.
enum program_mode : std::uint8_t { mode_menu, mode_practice, mode_worksheet, mode_report };

// What the command line asks for: the mode and its options.
struct command_request {
  program_mode mode;
  // Practice: the level every topic starts at (0: where the record left
  // it), the first round's code (empty: a fresh one), and whether the
  // record is read and kept.
  std::int32_t start_level;
  char first_code[code_capacity];
  bool keep_record;
  // How the working is written, when --steps says so.
  working_choice working;
  bool working_given;
  // The pupil practising, as --pupil gives the name; nullptr for none.
  const char* pupil;
  // The worksheet's words, unchecked (print_worksheet checks them).
  worksheet_words sheet;
  // The report's record files.
  int file_count;
  char** files;
};

// Reads the options, after the locale is set, and returns what they ask
// for. --help and --version are answered on standard output and end the
// program; an unknown option, a bad value or an operand gets one line on
// standard error and exit status 2.
command_request read_command_line(int argc, char** argv);

}  // namespace sansu
