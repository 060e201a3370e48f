// The practice program: the program poses the problems, checks the pupil's
// answers and shows the working of a wrong one, marked where it went wrong.
// It runs beside the menu of seven exercises, on the same console.
#pragma once

#include <cstdint>

#include "practice/problems.h"

namespace sansu {

// How the host was asked to run practice (the command line, the page).
// The level every topic starts at (0: where the record left it); the code
// of the first round (empty: a fresh code).
extern std::int32_t practice_start_level;
extern char practice_first_code[code_capacity];
// Where a teacher starts a round again from its code, which the summary
// names: the command line (false) or the page's 「コード」 panel (true).
extern bool practice_codes_on_page;

// The whole practice program once its host is ready: starts as the menu
// program does, runs the practice menu until Escape there, and ends through
// end_program with status 0.
[[noreturn]] void run_practice_program();

// The practice menu: the topics and the mixed review; each choice runs
// rounds of problems until Escape. Returns on Escape at the practice menu.
void run_practice();

}  // namespace sansu
