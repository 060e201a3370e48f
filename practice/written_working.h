// A practice problem with its working written step by step: the problem
// drawn as its exercise draws it, the steps the fading leaves shown, then
// each step the pupil writes typed after its "＝" in its place, checked
// (steps.h) and drawn as written; a hint on request; a step missed twice
// shown. The caller draws the screen's title row, counts the problem's end
// and waits at the closing "＞".
#pragma once

#include <array>
#include <cstdint>

#include "practice/problems.h"
#include "practice/progress.h"
#include "practice/step_progress.h"
#include "practice/steps.h"

namespace sansu {

// True when the problem is written step by step with the choice: a topic
// whose working has more than one step.
bool writes_steps(const practice_problem& problem, working_choice choice);

// What a problem written step by step came to.
struct written_result {
  bool left;                 // Escape: back to the practice menu
  bool record_failed;        // a step's line could not be kept
  problem_outcome outcome;   // every step right at the first try without a hint, or
                             // some later, or a step shown
  written_steps steps;       // for the fading
  std::array<bool, step_tag_count> missed;  // the kinds of step missed (a false try)
  char last_typed[48];       // the last step typed, as the record keeps it
  std::uint32_t milliseconds;
};

// The verdict rows the caller writes on after the problem: a change of
// level.
constexpr int written_level_row = 5;

// Runs the problem below the title row: `written` of its last steps left
// to the pupil (the rest shown), each try kept in the record.
written_result run_written_problem(const practice_problem& problem, int written, bool came_back);

}  // namespace sansu
