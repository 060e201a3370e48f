// sansu: arithmetic practice for primary-school pupils.
#include "shell/console.h"
#include "shell/menu.h"

int main() {
  using namespace sansu;
  console_start();
  put("\x1b)0");   // kanji mode
  put("\x1b[>1h");  // hide the function-key line
  last_choice = '6';
  run_menu();
  put("\x1b[>1l");  // show it again
  console_finish();
  return 0;
}
