// The main menu and the loop that runs the chosen exercise again and again.
#pragma once

namespace sansu {

// The menu's state between its screens.
struct menu_state {
  // The menu key chosen last; Enter at the very first menu runs exercise 6.
  int last_choice;
};
extern menu_state menu;

// The program's state as at its start: a fresh console prepared (kanji
// mode, the function-key line hidden), an empty entry line, empty number
// slots, the last choice exercise 6. Every run, and every test run of the whole program, starts
// here.
void program_start();

// The whole program once its host is ready: starts, runs the menu until
// Escape, and ends through end_program with status 0.
[[noreturn]] void run_program();

}  // namespace sansu
