// A pupil's way through the working written step by step: how many of a
// problem's last steps are left to the pupil (faded worked examples, per
// topic), and the detour a round offers to the skill under a step missed
// again and again. Plain data and pure functions: the program around them
// keeps the state and draws.
#pragma once

#include <array>
#include <cstdint>

#include "practice/problems.h"
#include "practice/steps.h"

namespace sansu {

// How the working is written: the final answer alone; step by step with
// the first steps shown and faded; every step from the first problem on.
enum working_choice : std::uint8_t { working_answer, working_steps, working_all };
constexpr int working_choice_count = working_all + 1;
// Its word in the record and on the command line (answer, steps, all).
const char* working_choice_word(working_choice choice);
bool working_choice_from_word(const char* word, int length, working_choice& choice);

// Fading, backward: a topic starts with every step shown but the last,
// which the pupil writes. When the first step the pupil writes in a
// problem was right at the first try (no hint) in fading_up_right of the
// last fading_window problems, the step before it is left to the pupil too,
// until the pupil writes the whole working; a step the pupil could not
// write (shown after a second miss) gives one step back to the shown ones.
constexpr int fading_window = 3;
constexpr int fading_up_right = 2;

struct topic_fading {
  std::int8_t written;       // the last steps left to the pupil, 1 .. step_capacity
  std::uint8_t first_tries;  // the first written step of the last problems, newest in bit 0: 1 right at the first try
  std::int8_t counted;       // how many of those bits count, 0 .. fading_window
};

struct practice_fading {
  std::array<topic_fading, practice_topic_count> topics;
};

// Every topic at its start: the last step written.
void fading_start(practice_fading& fading);

// How a step the pupil wrote ended.
enum step_outcome : std::uint8_t {
  outcome_step_first,  // right at the first try, no hint
  outcome_step_later,  // right at the second try, or after a hint
  outcome_step_shown,  // missed twice: shown
};

// The steps the pupil writes of a problem of `count` steps: the last ones,
// as many as the topic's fading says, or every one.
int steps_to_write(const practice_fading& fading, practice_topic topic, int count,
                   working_choice choice);

// A problem written step by step counted into the topic's fading: `count`
// steps in its working, `written` of them left to the pupil, the first
// written one's outcome and whether any step was shown. Returns the steps
// the next problem leaves to the pupil.
int count_fading(practice_fading& fading, practice_topic topic, int count, int written,
                 step_outcome first, bool any_shown);

// A problem's steps as the pupil writes them (and as the record gives them
// back), counted into fading when the problem ends: the first step written
// decides, and any step shown gives a step back.
struct written_steps {
  bool any;              // a step written
  practice_topic topic;
  int count;             // steps of the textbook's working
  std::array<step_tag, step_capacity> tags;  // theirs, in order
  int written;           // left to the pupil: from the first written one on
  bool first_done;       // the first written step is over
  step_outcome first;
  bool any_shown;
};

// A problem begun: nothing written yet; false when its working has no
// steps to write.
bool written_start(written_steps& w, const practice_problem& problem);
// One try at a step: accepted (right, or true in the pupil's own way) or
// not, the second try at it or the first, after a hint or not.
void written_try(written_steps& w, step_tag tag, bool accepted, bool second_try, bool hint);
// The problem's end counted into fading (nothing when no step was
// written); returns the steps the next problem of the topic leaves.
int written_end(practice_fading& fading, const written_steps& w);

// A detour: when a round has missed one kind of step detour_misses times
// (a step counts once however often it was missed), a short run of the
// skill under it, then back to where the round was. The skill is a topic
// of its own: 通分 under 通分 in a sum or difference, 最小公倍数 under 通分's
// steps, 約分 under 約分 in a sum or difference, 最大公約数 under 約分.
constexpr int detour_misses = 3;
constexpr int detour_problems = 3;

// The skill under a step of the topic; false where the step is the topic's
// own skill.
bool detour_skill(practice_topic topic, step_tag tag, practice_topic& skill);

// A round's misses by kind of step, and the detours offered.
struct round_detours {
  std::array<std::int8_t, step_tag_count> misses;
  std::array<bool, step_tag_count> offered;
};

// A missed step counted; true when it is time to offer the detour under it
// (once a round for each kind of step).
bool count_step_miss(round_detours& detours, practice_topic topic, step_tag tag);

// The level a detour's problems are posed at: the skill at the level that
// matches the step missed (the problem's denominators for 通分), not above
// the level the pupil has reached in it.
int detour_level(const practice_problem& missed, practice_topic skill, int reached);

}  // namespace sansu
