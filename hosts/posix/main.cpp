// sansu: arithmetic practice for primary-school pupils, on a terminal or
// as a byte stream.
#include "hosts/posix/posix_host.h"
#include "shell/menu.h"

int main(int argc, char** argv) {
  sansu::posix_start(argc, argv);
  sansu::run_program();
}
