// sansu: arithmetic practice for primary-school pupils, on a terminal or
// as a byte stream. The command line says which of the program's modes
// runs: the menu of exercises, practice, a printed worksheet or the class
// report.
#include <cstring>

#include "hosts/posix/command_line.h"
#include "hosts/posix/posix_host.h"
#include "menu/menu.h"
#include "practice/practice.h"

int main(int argc, char** argv) {
  using namespace sansu;
  posix_start();
  const command_request asked = read_command_line(argc, argv);
  switch (asked.mode) {
    case mode_worksheet: print_worksheet(asked.sheet);
    case mode_report: print_report(asked.file_count, asked.files);
    case mode_practice:
      practice.start_level = asked.start_level;
      std::memcpy(practice.first_code, asked.first_code, sizeof practice.first_code);
      posix.record_kept = asked.keep_record;
      practice.working_given = asked.working_given;
      practice.start_working = asked.working;
      start_pupils(asked.pupil);
      posix_open_console();
      run_practice_program();
    case mode_menu:
      posix_open_console();
      run_program();
  }
}
