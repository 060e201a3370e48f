/*
 * Moves a pupil's level in each topic from the outcomes of problems, and runs a round that poses
 * new problems and brings missed ones back. round_next opens a problem; round_answer judges one
 * answer and hands a finished problem to round_end, which adds it to the round's counts, queues a
 * missed new one and lets count_outcome move the level. The problem stays open between these
 * calls, so asking round_next again gives the same one. Topic, level, numbers and return delay are
 * all drawn from the round's one generator, so the order of draws decides which problems a code
 * gives.
 */
#include "practice/progress.h"

#include <cstdint>
#include <string_view>

#include "practice/answers.h"
#include "practice/problems.h"

namespace sansu {

namespace {

// Mixed review's weight of a topic grows with its recent misses.
constexpr std::int8_t most_misses = 3;
// A topic without recent misses weighs 1; one with 3 weighs 1 + 2 * 3 = 7.
constexpr std::int32_t miss_weight = 2;
// Draws of a new problem before one that repeats a posed one is taken.
constexpr int repeat_tries = 50;

void clear_evidence(topic_progress& t) {
  t.first_tries = 0;
  t.answered = 0;
  t.wrong_in_a_row = 0;
}

// Each pass clears the lowest set bit, so 0b10110 takes three passes.
int bits_set(std::uint8_t bits) {
  int count = 0;
  for (; bits != 0; bits = static_cast<std::uint8_t>(bits & (bits - 1))) ++count;
  return count;
}

bool posed_before(const round_state& round, const practice_problem& p) {
  for (std::int32_t i = 0; i < round.posed_count; ++i) {
    if (same_problem(round.posed[static_cast<std::size_t>(i)], p)) return true;
  }
  return false;
}

// Mixed review: a topic drawn with weights that grow with its recent
// misses, never the one of the problem before.
practice_topic mixed_topic(round_state& round, const practice_levels& levels) {
  // The last topic weighs 0 and any other at least 1, so the draw can always land on another
  // topic. With weights 0, 3, 1 the draw is 0 to 3: a draw of 3 passes the first two topics, is
  // left at 0 and takes the third.
  std::int32_t weights[practice_topic_count];
  std::int32_t total = 0;
  for (int t = 0; t < practice_topic_count; ++t) {
    weights[t] = t == round.last_topic ? 0 : 1 + miss_weight * levels.topics[t].misses;
    total += weights[t];
  }
  std::int32_t draw = random_between(round.random, 0, total - 1);
  for (int t = 0; t < practice_topic_count; ++t) {
    if (draw < weights[t]) return static_cast<practice_topic>(t);
    draw -= weights[t];
  }
  return topic_lcm;  // not reached: the draw is below the total
}

// Mixed review: a level up to the one reached; half the time the one last
// missed at, while misses are recent.
int mixed_level(round_state& round, const topic_progress& t) {
  // The missed level can lie above the present one after a step down, and is then passed over. The
  // coin is tossed last, so it uses up a random number only when the other conditions hold.
  if (t.misses > 0 && t.missed_level >= 1 && t.missed_level <= t.level &&
      random_between(round.random, 0, 1) == 0) {
    return t.missed_level;
  }
  return random_between(round.random, 1, t.level);
}

bool new_problem(round_state& round, const practice_levels& levels, practice_problem& p) {
  const practice_topic topic = round.mixed ? mixed_topic(round, levels) : round.topic;
  // The level is read afresh for each problem, so a move up or down takes effect within the same
  // round.
  const int level = round.mixed ? mixed_level(round, levels.topics[topic])
                                : levels.topics[topic].level;
  // Once any try has built a problem, a repeat is accepted rather than ending the round early; it
  // fails only when no try built one.
  bool made = false;
  for (int i = 0; i < repeat_tries; ++i) {
    if (!generate_problem(topic, level, round.random, p)) continue;
    made = true;
    if (!posed_before(round, p)) break;
  }
  if (!made) return false;
  // The caller must have checked posed_count < round_problems: the array has no slot beyond that.
  round.posed[static_cast<std::size_t>(round.posed_count++)] = p;
  round.last_topic = topic;
  return true;
}

// The waiting problem due first, -1 when none waits.
std::int32_t first_due(const round_state& round) {
  std::int32_t first = -1;
  for (std::int32_t i = 0; i < round.waiting_count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    // The strict comparison lets the problem missed earlier win when two are due at the same
    // count.
    if (first < 0 || round.due[at] < round.due[static_cast<std::size_t>(first)]) first = i;
  }
  return first;
}

// Closes the gap in both arrays together, so that each problem keeps its due count and the queue
// stays in the order of missing.
void take_waiting(round_state& round, std::int32_t index, practice_problem& p) {
  p = round.waiting[static_cast<std::size_t>(index)];
  for (std::int32_t i = index + 1; i < round.waiting_count; ++i) {
    round.waiting[static_cast<std::size_t>(i - 1)] = round.waiting[static_cast<std::size_t>(i)];
    round.due[static_cast<std::size_t>(i - 1)] = round.due[static_cast<std::size_t>(i)];
  }
  --round.waiting_count;
}

}  // namespace

void levels_start(practice_levels& levels, int level) {
  for (int t = 0; t < practice_topic_count; ++t) {
    levels.topics[t] = {};
    levels.topics[t].level =
        static_cast<std::int8_t>(clamp_level(static_cast<practice_topic>(t), level));
  }
}

void set_topic_level(practice_levels& levels, practice_topic topic, int level) {
  topic_progress& t = levels.topics[topic];
  t.level = static_cast<std::int8_t>(clamp_level(topic, level));
  // The recent misses and the missed level stay, as mixed review uses them apart from the evidence
  // for the level.
  clear_evidence(t);
}

int count_outcome(practice_levels& levels, const practice_problem& problem, bool came_back,
                  problem_outcome outcome) {
  topic_progress& t = levels.topics[problem.topic];
  // Misses are counted before the early return below, so problems that came back or were posed at
  // another level also change mixed review's weights. A second try right leaves them as they are.
  if (outcome == outcome_wrong) {
    if (t.misses < most_misses) ++t.misses;
    t.missed_level = problem.level;
  } else if (outcome == outcome_first_try && t.misses > 0) {
    --t.misses;
  }
  if (came_back || problem.level != t.level) return t.level;

  constexpr std::uint8_t window = (1u << level_window) - 1;
  // The newest result enters at bit 0 and the mask drops the oldest: 0b10110 and a first try right
  // give 0b101101, cut to 0b01101, three right of the last five.
  t.first_tries = static_cast<std::uint8_t>(
      ((t.first_tries << 1) | (outcome == outcome_first_try ? 1 : 0)) & window);
  if (t.answered < level_window) ++t.answered;
  t.wrong_in_a_row = outcome == outcome_wrong ? static_cast<std::int8_t>(t.wrong_in_a_row + 1) : 0;

  // Four right are enough even before five problems are answered. Clearing the evidence makes the
  // new level earn its own; without it the same bits would lift the level again at the next
  // problem.
  if (bits_set(t.first_tries) >= level_up_right && t.level < topic_levels(problem.topic)) {
    ++t.level;
    clear_evidence(t);
  } else if (t.wrong_in_a_row >= level_down_wrong && t.level > 1) {
    --t.level;
    clear_evidence(t);
  }
  return t.level;
}

void round_start(round_state& round, bool mixed, practice_topic topic, std::string_view code) {
  round = {};
  round.mixed = mixed;
  round.topic = topic;
  // The count is no topic's number, so the first draw of mixed review excludes none.
  round.last_topic = static_cast<practice_topic>(practice_topic_count);
  seed_from_code(round.random, code);
}

bool round_next(round_state& round, const practice_levels& levels, practice_problem& problem) {
  if (round.current_open) {
    problem = round.current;
    return true;
  }
  std::int32_t waiting = first_due(round);
  // A problem missed as the 4th served with a delay of 2 is due at 6: it waits while the 5th and
  // 6th are posed and comes back as the 7th. Once all new problems are posed, the earliest waiting
  // one is taken without regard to its due count.
  const bool due = waiting >= 0 && round.due[static_cast<std::size_t>(waiting)] <= round.served;
  if (due || (round.posed_count == round_problems && waiting >= 0)) {
    take_waiting(round, waiting, problem);
    round.current_came_back = true;
  } else if (round.posed_count < round_problems && new_problem(round, levels, problem)) {
    round.current_came_back = false;
  } else {
    return false;
  }
  round.current = problem;
  round.current_open = true;
  round.tries = 0;
  ++round.served;
  return true;
}

answer_effect round_end(round_state& round, practice_levels& levels, problem_outcome outcome) {
  const practice_topic topic = round.current.topic;
  // Taken before count_outcome can move it, so that level_changed can compare the two.
  const std::int8_t before = levels.topics[topic].level;
  answer_effect effect{false, false, outcome, before, false};
  if (!round.current_open) return effect;
  effect.over = true;
  round.current_open = false;

  // A problem that came back stays out of the three counts of new problems and is not queued
  // again, even when missed once more.
  if (round.current_came_back) {
    if (effect.outcome != outcome_wrong) ++round.came_back_right;
  } else {
    switch (effect.outcome) {
      case outcome_first_try: ++round.first_try; break;
      case outcome_second_try: ++round.second_try; break;
      case outcome_wrong: ++round.wrong; break;
    }
    // A missed problem comes back once, after two or three others.
    if (effect.outcome == outcome_wrong && round.waiting_count < round_problems) {
      const std::size_t at = static_cast<std::size_t>(round.waiting_count++);
      round.waiting[at] = round.current;
      round.due[at] = round.served + random_between(round.random, 2, 3);
    }
  }
  effect.level = static_cast<std::int8_t>(
      count_outcome(levels, round.current, round.current_came_back, effect.outcome));
  effect.level_changed = effect.level != before;
  return effect;
}

answer_effect round_answer(round_state& round, practice_levels& levels,
                           const answer_verdict& verdict) {
  const std::int8_t before = levels.topics[round.current.topic].level;
  answer_effect effect{false, false, outcome_wrong, before, false};
  if (!round.current_open) return effect;

  ++round.tries;
  // Only a near answer at the first try keeps the problem open. Near at the second try falls
  // through to the wrong outcome set below.
  if (verdict.kind == verdict_near && round.tries == 1) {
    effect.try_again = true;
    return effect;
  }
  problem_outcome outcome = outcome_wrong;
  if (verdict.kind == verdict_right) {
    outcome = round.tries == 1 ? outcome_first_try : outcome_second_try;
  }
  return round_end(round, levels, outcome);
}

bool round_over(const round_state& round) {
  // A problem counts as posed, or leaves the queue, as soon as it is opened, so the open flag is
  // what holds the round until the last one is answered.
  return !round.current_open && round.posed_count == round_problems && round.waiting_count == 0;
}

}  // namespace sansu
