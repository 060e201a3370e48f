// The practice program: the program poses the problems, checks the pupil's
// answers and shows the working of a wrong one, marked where it went wrong.
// It runs beside the menu of seven exercises, on the same console.
#pragma once

#include <cstdint>

#include "practice/problems.h"
#include "practice/progress.h"
#include "practice/step_progress.h"

namespace sansu {

// How the host was asked to run practice (the command line, the page), and
// what practice keeps between its rounds.
struct practice_state {
  // The level every topic starts at (0: where the record left it); the
  // code of the first round (empty: a fresh code).
  std::int32_t start_level;
  char first_code[code_capacity];
  // Where a teacher starts a round again from its code, which the summary
  // names: the command line (false) or the page's 「コード」 panel (true).
  bool codes_on_page;
  // How the working is written when the host says (the command line's
  // --steps): else as the record last said.
  bool working_given;
  working_choice start_working;
  // The pupil's own levels: the record's, then every answer of this run;
  // the same of the working's fading; and how the working is written, as
  // the record last said (the answer alone when it never did)
  // (practice_record.cpp).
  practice_levels own_levels;
  practice_fading own_fading;
  working_choice own_working;
  // The teacher's setting that an improper fraction is a finished answer
  // where the denominators are the same: the record's last word on it.
  bool own_improper_allowed;
};
extern practice_state practice;

// The whole practice program once its host is ready: starts as the menu
// program does, runs the practice menu until Escape there, and ends through
// end_program with status 0.
[[noreturn]] void run_practice_program();

// The practice menu: the topics and the mixed review; each choice runs
// rounds of problems until Escape. Returns on Escape at the practice menu.
void run_practice();

}  // namespace sansu
