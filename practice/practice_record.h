// The record of a pupil's answers: one line for each answer given (date,
// topic, level, problem, answer, result, seconds), and the pupil's own
// levels read back from it, counted as the answers counted when given.
#pragma once

#include <cstdint>

#include "practice/answers.h"
#include "practice/problems.h"
#include "practice/progress.h"

namespace sansu {

// The pupil's own levels: the record's, then every answer of this run.
extern practice_levels own_levels;

// The typed answer as the record keeps it: printable ASCII, a space for
// white space, "?" for anything else; up to the first line feed.
void record_answer_text(const char* typed, char (&out)[48]);

// Appends the answer's line to the host's record; false when the record
// could not take it.
bool append_record(const practice_problem& problem, const char* typed, const answer_verdict& verdict,
                   const answer_effect& effect, bool came_back, std::uint32_t milliseconds);

// A problem's end counted into own_levels. A new problem above the level
// reached was posed at a chosen level: the topic stood there then; one that
// came back raises nothing.
void count_own_outcome(const practice_problem& problem, bool came_back, problem_outcome outcome);

// own_levels as the record leaves them: every topic at level 1, then each
// line that can be read counted in turn.
void read_own_levels();

}  // namespace sansu
