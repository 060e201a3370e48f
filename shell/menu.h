// The main menu and the loop that runs the chosen exercise again and again.
#pragma once

namespace sansu {

// The menu key chosen last; Enter at the very first menu runs exercise 6.
extern int last_choice;

// The whole program once its host is ready: prepares the console, runs the
// menu until Escape, gives the console back and ends with status 0.
[[noreturn]] void run_program();

// Shows the menu and runs exercises until Escape at the menu.
void run_menu();

}  // namespace sansu
