/*
 * Decides how many steps of a working the pupil writes, follows the writing of one problem, and
 * picks a simpler skill to practise when a step keeps being missed. written_start lays out a
 * problem's steps, written_try takes each try in order, and written_end hands the result to
 * count_fading, which moves the topic's number of written steps. That number counts from the end
 * of the working. Detours are kept apart from this: count_step_miss says when to offer one and
 * detour_level how hard it should be.
 */
#include "practice/step_progress.h"

#include <cstdint>

#include "fractions/mixed.h"
#include "practice/problems.h"
#include "practice/steps.h"
#include "whole/gcd.h"

namespace sansu {

namespace {

// Indexed by working_choice in both directions, so the order must follow the values of that enum.
const char* const working_words[working_choice_count] = {"answer", "steps", "all"};

int bits_set(std::uint8_t bits) {
  int count = 0;
  for (; bits != 0; bits = static_cast<std::uint8_t>(bits & (bits - 1))) ++count;
  return count;
}

void clear_window(topic_fading& t) {
  t.first_tries = 0;
  t.counted = 0;
}

}  // namespace

const char* working_choice_word(working_choice choice) { return working_words[choice]; }

bool working_choice_from_word(const char* word, int length, working_choice& choice) {
  for (int c = 0; c < working_choice_count; ++c) {
    const char* known = working_words[c];
    int i = 0;
    while (i < length && known[i] != '\0' && known[i] == word[i]) ++i;
    // Both must end together: "step" stops before the last letter of "steps" and is refused, as is
    // any longer word. The choice is untouched when nothing matches.
    if (i == length && known[i] == '\0') {
      choice = static_cast<working_choice>(c);
      return true;
    }
  }
  return false;
}

void fading_start(practice_fading& fading) {
  for (topic_fading& t : fading.topics) t = {1, 0, 0};
}

int steps_to_write(const practice_fading& fading, practice_topic topic, int count,
                   working_choice choice) {
  if (choice == working_all) return count;
  const int written = fading.topics[topic].written;
  // A topic at 3 written steps gives 2 for a working that has only 2.
  return written < count ? written : count;
}

int count_fading(practice_fading& fading, practice_topic topic, int count, int written,
                 step_outcome first, bool any_shown) {
  topic_fading& t = fading.topics[topic];
  // One shown step outweighs the window: the number drops by one, not below 1, and the evidence
  // starts again.
  if (any_shown || first == outcome_step_shown) {
    if (t.written > 1) --t.written;
    clear_window(t);
    return t.written;
  }
  constexpr std::uint8_t window = (1u << fading_window) - 1;
  t.first_tries = static_cast<std::uint8_t>(
      ((t.first_tries << 1) | (first == outcome_step_first ? 1 : 0)) & window);
  if (t.counted < fading_window) ++t.counted;
  // The pupil already writes the whole working: nothing more to leave.
  if (written >= count) return t.written;
  if (bits_set(t.first_tries) >= fading_up_right) {
    // Builds on the steps written in this problem, not on the stored number: with 2 stored and 3
    // of 5 written it becomes 4. The return above keeps it from passing count.
    t.written = static_cast<std::int8_t>(written + 1);
    clear_window(t);
  }
  return t.written;
}

bool written_start(written_steps& w, const practice_problem& problem) {
  w = {};
  // Set before the steps are worked out, so that written_end can still look up the topic when this
  // fails.
  w.topic = problem.topic;
  step_working steps;
  if (!work_out_steps(problem, steps) || steps.count == 0) return false;
  w.count = steps.count;
  w.tags = steps.tags;
  return true;
}

void written_try(written_steps& w, step_tag tag, bool accepted, bool second_try, bool hint) {
  // The first try fixes where the pupil began: starting at index 2 of 4 steps means 2 written. A
  // tag not among the steps counts as the whole working.
  if (!w.any) {
    w.any = true;
    w.written = w.count;
    for (int i = 0; i < w.count; ++i) {
      if (w.tags[static_cast<std::size_t>(i)] == tag) {
        w.written = w.count - i;
        break;
      }
    }
  }
  const bool shown = !accepted && second_try;
  // Settled once, by the first step accepted or shown; a first refusal leaves it open for the
  // second try. A hint makes even an immediate right answer a later one.
  if (!w.first_done && (accepted || shown)) {
    w.first_done = true;
    w.first = shown ? outcome_step_shown
              : second_try || hint ? outcome_step_later
                                   : outcome_step_first;
  }
  if (shown) w.any_shown = true;
}

int written_end(practice_fading& fading, const written_steps& w) {
  if (!w.any) return fading.topics[w.topic].written;
  // A first step begun but never settled counts as shown, so leaving it lowers the number.
  const step_outcome first = w.first_done ? w.first : outcome_step_shown;
  return count_fading(fading, w.topic, w.count, w.written, first, w.any_shown);
}

// The same step can lead to different skills: reducing within an addition leads to topic_reduce,
// but within the reduction exercise to topic_gcd.
bool detour_skill(practice_topic topic, step_tag tag, practice_topic& skill) {
  switch (topic_table[topic].exercise) {
    case exercise_id_add:
    case exercise_id_subtract:
      if (tag == tag_common) skill = topic_common;
      if (tag == tag_reduce) skill = topic_reduce;
      return tag == tag_common || tag == tag_reduce;
    case exercise_id_common_denominator:
      skill = topic_lcm;
      return tag == tag_lcm || tag == tag_common;
    case exercise_id_reduce:
      skill = topic_gcd;
      return tag == tag_reduce;
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd: return false;
  }
  return false;
}

bool count_step_miss(round_detours& detours, practice_topic topic, step_tag tag) {
  practice_topic skill = topic;
  if (!detour_skill(topic, tag, skill)) return false;
  std::int8_t& misses = detours.misses[tag];
  // The count stops at detour_misses, and the offered flag lets each tag give true only once for
  // these detours.
  if (misses < detour_misses) ++misses;
  if (misses < detour_misses || detours.offered[tag]) return false;
  detours.offered[tag] = true;
  return true;
}

int detour_level(const practice_problem& missed, practice_topic skill, int reached) {
  int level = 1;
  const std::int32_t* n = missed.numbers;
  switch (topic_table[skill].exercise) {
    case exercise_id_common_denominator: {
      // The denominators' relation, as 通分's levels are: one a multiple of
      // the other, coprime, sharing a factor.
      const std::int32_t x = n[b1];
      const std::int32_t y = n[b2];
      const std::int32_t g = gcd(x, y);
      // 4 and 12 give level 1, 3 and 5 level 2, 4 and 6 level 3. The multiple is tested first, so
      // 1 and 5 are level 1 although their divisor is 1.
      level = g == x || g == y ? 1 : g == 1 ? 2 : 3;
      break;
    }
    case exercise_id_lcm: {
      // These are the two denominators in the order of a common denominator problem, B1 C1 B2 C2;
      // neither may be 0, as each divides the other.
      const std::int32_t x = n[0];
      const std::int32_t y = n[2];
      level = x % y == 0 || y % x == 0 ? 1 : 2;
      break;
    }
    case exercise_id_reduce: level = 2; break;
    case exercise_id_gcd: level = 2; break;
    case exercise_id_primes:
    case exercise_id_add:
    case exercise_id_subtract: break;
  }
  level = clamp_level(skill, level);
  // A detour is not set above the level reached: 3 wanted with 1 reached gives 1.
  return level < reached ? level : clamp_level(skill, reached);
}

}  // namespace sansu
