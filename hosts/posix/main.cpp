// sansu: arithmetic practice for primary-school pupils, on a terminal or
// as a byte stream.
#include "hosts/posix/command_line.h"
#include "hosts/posix/posix_host.h"
#include "menu/menu.h"
#include "practice/practice.h"

int main(int argc, char** argv) {
  sansu::posix_start(argc, argv);
  if (sansu::practice_asked) sansu::run_practice_program();
  sansu::run_program();
}
