// A pupil's way through practice: the level of each topic and the evidence
// that moves it, and a round of problems with its counts. Plain data and
// pure functions: the program around them keeps the state and draws.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "practice/answers.h"
#include "practice/problems.h"

namespace sansu {

// Moving between levels: up after level_up_right of the last level_window
// problems at the level were right at the first try; down one after
// level_down_wrong wrong in a row at the level.
constexpr int level_window = 5;
constexpr int level_up_right = 4;
constexpr int level_down_wrong = 3;

struct topic_progress {
  std::int8_t level;           // 1 .. topic_levels(topic)
  std::uint8_t first_tries;    // the last problems at the level, newest in bit 0: 1 right at the first try
  std::int8_t answered;        // how many of those bits count, 0 .. level_window
  std::int8_t wrong_in_a_row;  // at the level
  std::int8_t misses;          // lately missed, 0 .. 3: mixed review's weight
  std::int8_t missed_level;    // the level last missed at, 0 when none
};

struct practice_levels {
  std::array<topic_progress, practice_topic_count> topics;
};

// Every topic at the level (clamped to the topic's own), nothing counted.
void levels_start(practice_levels& levels, int level);
// One topic at the level (clamped), its evidence cleared; for the levels
// read back from the record.
void set_topic_level(practice_levels& levels, practice_topic topic, int level);

// How a problem ended.
enum problem_outcome : std::uint8_t {
  outcome_first_try,   // right at the first try
  outcome_second_try,  // near, then right
  outcome_wrong,       // wrong, or near twice, or near then wrong
};

// Counts a problem's outcome at its topic: the level moves when the
// evidence says so. Returns the topic's level after it. A problem below the
// topic's level (mixed review) moves nothing, and neither does a problem
// that came back (its working was shown).
int count_outcome(practice_levels& levels, const practice_problem& problem, bool came_back,
                  problem_outcome outcome);

// A round: round_problems new problems; each missed one comes back once,
// after two or three others (at the end when fewer are left).
constexpr int round_problems = 10;

struct round_state {
  bool mixed;            // mixed review: the topic is drawn for each problem
  practice_topic topic;  // the topic, when not mixed
  practice_random random;

  practice_problem current;
  bool current_came_back;   // the current problem is a missed one, back again
  std::int8_t tries;        // answers given to the current problem
  bool current_open;        // a problem is posed and not yet over

  std::array<practice_problem, round_problems> posed;  // every new problem, for no repeats
  std::int32_t posed_count;
  std::array<practice_problem, round_problems> waiting;  // missed, to come back
  std::array<std::int32_t, round_problems> due;         // served count at which each is due
  std::int32_t waiting_count;
  std::int32_t served;  // problems posed so far, new and come back

  // The summary. The first three count the new problems.
  std::int32_t first_try;
  std::int32_t second_try;
  std::int32_t wrong;
  std::int32_t came_back_right;  // missed problems right when they came back

  practice_topic last_topic;  // mixed review: not the same topic twice running
};

// A round of one topic, or (mixed) of every topic; its problems from the
// code's numbers (code_is_valid(code) must hold).
void round_start(round_state& round, bool mixed, practice_topic topic, std::string_view code);

// The next problem: a missed one that is due, else a new one at the
// topic's level (mixed review: a topic weighted toward what was missed
// lately, at a level up to the one reached). False when the round is over.
bool round_next(round_state& round, const practice_levels& levels, practice_problem& problem);

// What an answer to the current problem leads to.
struct answer_effect {
  bool try_again;         // near at the first try: one more try at the same problem
  bool over;              // the problem is over (right, or missed)
  problem_outcome outcome;  // when over
  std::int8_t level;      // the topic's level after it
  bool level_changed;
};
answer_effect round_answer(round_state& round, practice_levels& levels,
                           const answer_verdict& verdict);

// The current problem ended with the outcome, however its answers came
// (the working written step by step): counted as round_answer counts an
// answer that ends it.
answer_effect round_end(round_state& round, practice_levels& levels, problem_outcome outcome);

// True once every new problem is posed and answered and none is waiting.
bool round_over(const round_state& round);

}  // namespace sansu
