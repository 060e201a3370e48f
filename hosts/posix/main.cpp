// sansu: arithmetic practice for primary-school pupils, on a terminal or
// as a byte stream.
#include "hosts/posix/posix_host.h"
#include "shell/menu.h"

int main() {
  sansu::posix_start();
  sansu::run_program();
}
