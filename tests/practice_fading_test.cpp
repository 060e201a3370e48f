// Faded worked examples and the detour, as tables of answer sequences: how
// many of a problem's last steps the pupil writes after each problem, and
// when a round offers a short run of the skill under a step missed again
// and again.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "hosts/memory/memory_host.h"
#include "practice/practice.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/step_progress.h"
#include "practice/steps.h"

namespace sansu {
namespace {

// A problem written step by step, as a word: how the first step the pupil
// wrote ended (f right at the first try, l right later or after a hint, s
// shown after two misses), "x" for a first step right but a later one
// shown; then the steps of the problem's working: "f4".
struct written_problem {
  step_outcome first;
  bool any_shown;
  int count;
};

written_problem read_problem(const std::string& word) {
  written_problem w{outcome_step_first, false, std::stoi(word.substr(1))};
  switch (word[0]) {
    case 'f': break;
    case 'l': w.first = outcome_step_later; break;
    case 's': w.first = outcome_step_shown; break;
    case 'x': w.any_shown = true; break;
    default: ADD_FAILURE() << word;
  }
  return w;
}

TEST(PracticeFading, StepsLeftToThePupil) {
  const struct {
    const char* problems;  // in turn, from a topic new to the pupil
    const char* written;   // the steps the next problem leaves to the pupil, after each
  } table[] = {
      // Two right at the first try: the step before is left too, up to all four.
      {"f4 f4", "1 2"},
      {"f4 f4 f4 f4 f4 f4 f4 f4", "1 2 2 3 3 4 4 4"},
      // Two of the last three, not two in a row.
      {"f4 l4 f4", "1 1 2"},
      {"f4 l4 l4 f4 f4", "1 1 1 1 2"},
      {"l4 l4 l4", "1 1 1"},
      // A step shown gives a step back, never below the last one.
      {"f4 f4 s4", "1 2 1"},
      {"f4 f4 f4 f4 x4", "1 2 2 3 2"},
      {"s4 s4", "1 1"},
      // After a step back, two more at the first try to move on again.
      {"f4 f4 f4 f4 s4 f4 f4", "1 2 2 3 2 2 3"},
      // No more than the problem's own steps.
      {"f2 f2 f2 f2", "1 2 2 2"},
      {"f2 f2 f2 f2 f4 f4", "1 2 2 2 3 3"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.problems);
    practice_fading fading;
    fading_start(fading);
    std::istringstream problems(row.problems);
    std::string got;
    for (std::string word; problems >> word;) {
      const written_problem w = read_problem(word);
      const int written = steps_to_write(fading, topic_add, w.count, working_steps);
      const int next = count_fading(fading, topic_add, w.count, written, w.first, w.any_shown);
      got += (got.empty() ? "" : " ") + std::to_string(next);
    }
    EXPECT_EQ(got, row.written);
    // Each topic fades on its own.
    EXPECT_EQ(steps_to_write(fading, topic_subtract, 4, working_steps), 1);
  }
}

TEST(PracticeFading, ChoiceOfWorking) {
  practice_fading fading;
  fading_start(fading);
  EXPECT_EQ(steps_to_write(fading, topic_add, 4, working_steps), 1);
  EXPECT_EQ(steps_to_write(fading, topic_add, 4, working_all), 4);
  EXPECT_EQ(steps_to_write(fading, topic_add, 3, working_all), 3);
  for (const char* word : {"answer", "steps", "all"}) {
    working_choice choice = working_answer;
    ASSERT_TRUE(working_choice_from_word(word, static_cast<int>(std::string(word).size()), choice));
    EXPECT_EQ(std::string(working_choice_word(choice)), word);
  }
  working_choice choice = working_answer;
  EXPECT_FALSE(working_choice_from_word("step", 4, choice));
  EXPECT_FALSE(working_choice_from_word("stepsx", 6, choice));
}

TEST(PracticeDetour, OfferedAfterThreeMissesOfOneKind) {
  const struct {
    practice_topic topic;
    const char* misses;  // the kinds of step missed in turn (record words)
    const char* offers;  // 1 where the detour is offered
  } table[] = {
      {topic_add, "common common common", "0 0 1"},
      {topic_add, "common common common common", "0 0 1 0"},
      {topic_add, "common reduce common carry common", "0 0 0 0 1"},
      {topic_add, "reduce reduce reduce", "0 0 1"},
      // The skill under borrowing, the sum and the carry is the topic's own.
      {topic_subtract, "borrow borrow borrow subtract subtract subtract", "0 0 0 0 0 0"},
      {topic_add, "carry carry carry", "0 0 0"},
      // 通分: its multiple and its fractions, each on its own count.
      {topic_common, "lcm common lcm common", "0 0 0 0"},
      {topic_common, "lcm lcm lcm", "0 0 1"},
      {topic_reduce, "mixed mixed reduce reduce reduce", "0 0 0 0 1"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.misses);
    round_detours detours{};
    std::istringstream misses(row.misses);
    std::string got;
    for (std::string word; misses >> word;) {
      step_tag tag = tag_lcm;
      ASSERT_TRUE(tag_from_word(word.data(), static_cast<int>(word.size()), tag));
      got += (got.empty() ? "" : " ") + std::string(count_step_miss(detours, row.topic, tag) ? "1" : "0");
    }
    EXPECT_EQ(got, row.offers);
  }
}

TEST(PracticeDetour, TheSkillAndItsLevel) {
  const struct {
    practice_topic topic;
    step_tag tag;
    practice_topic skill;
  } skills[] = {
      {topic_add, tag_common, topic_common},  {topic_subtract, tag_common, topic_common},
      {topic_add, tag_reduce, topic_reduce},  {topic_subtract, tag_reduce, topic_reduce},
      {topic_common, tag_lcm, topic_lcm},     {topic_common, tag_common, topic_lcm},
      {topic_reduce, tag_reduce, topic_gcd},
  };
  for (const auto& row : skills) {
    practice_topic skill = topic_lcm;
    ASSERT_TRUE(detour_skill(row.topic, row.tag, skill)) << step_table[row.tag].word;
    EXPECT_EQ(skill, row.skill) << step_table[row.tag].word;
  }

  // 通分's level from the denominators of the problem missed, never above
  // the level reached: 1/2 + 1/4 one a multiple, 1/3 + 1/4 coprime,
  // 1/6 + 3/4 sharing a factor.
  const struct {
    practice_problem missed;
    practice_topic skill;
    int reached;
    int level;
  } levels[] = {
      {{topic_add, 3, {0, 2, 1, 0, 4, 1}}, topic_common, 3, 1},
      {{topic_add, 4, {0, 3, 1, 0, 4, 1}}, topic_common, 3, 2},
      {{topic_add, 4, {0, 6, 1, 0, 4, 3}}, topic_common, 3, 3},
      {{topic_add, 4, {0, 6, 1, 0, 4, 3}}, topic_common, 1, 1},
      {{topic_common, 3, {6, 1, 4, 3, 0, 0}}, topic_lcm, 3, 2},
      {{topic_common, 1, {2, 1, 4, 1, 0, 0}}, topic_lcm, 3, 1},
  };
  for (const auto& row : levels) {
    EXPECT_EQ(detour_level(row.missed, row.skill, row.reached), row.level)
        << row.missed.numbers[1] << " " << row.missed.numbers[4];
  }
}

// The fading read back from the record's lines as it was counted when the
// problems ended; the record's last word on how the working is written.
TEST(PracticeFading, ReadBackFromTheRecord) {
  const std::string problem = "2026-04-01 09:00:00\tsubtract\t7\t5 7/12 - 1 5/6\t";
  const std::string other = "2026-04-01 09:00:00\tadd\t6\t1 5/6 + 2 2/3\t";
  const struct {
    const char* lines;  // the results of a problem's lines, parted by ";"
    int written;        // the steps left to the pupil after it
  } table[] = {
      {"step-reduce:right;right", 1},
      {"step-reduce:right;right", 2},
      // The first step written right only at the second try.
      {"step-subtract:wrong:denominators-added;step-subtract:right-2;step-reduce:right;right-2", 2},
      {"step-subtract:hint-right;step-reduce:right;right-2", 2},
      // A step shown: one step back.
      {"step-subtract:right;step-reduce:wrong:reduce;step-reduce:wrong-2:reduce;wrong:steps", 1},
      // Answered alone, and a problem that came back: nothing counted.
      {"right", 1},
      {"back-step-reduce:right;back-right", 1},
      {"step-reduce:right;right", 1},
      {"step-reduce:other:smaller-divisor;step-reduce:right;right", 2},
  };
  memory_practice_reset();
  std::string record = "#setting\tworking\tsteps\n";
  // Another topic's lines between them count for that topic alone.
  record += other + "4 1/2\tstep-reduce:right\t1.0\n" + other + "4 1/2\tright\t1.0\n";
  for (const auto& row : table) {
    std::istringstream results(row.lines);
    for (std::string result; std::getline(results, result, ';');) {
      record += problem + "3 3/4\t" + result + "\t2.0\n";
    }
    std::memcpy(memory.record, record.data(), record.size());
    memory.record_length = record.size();
    read_own_levels();
    EXPECT_EQ(practice.own_fading.topics[topic_subtract].written, row.written) << row.lines;
    EXPECT_EQ(practice.own_fading.topics[topic_add].written, 1);
    EXPECT_EQ(practice.own_working, working_steps);
  }
  // The levels count the problems' answers alone, as before.
  EXPECT_EQ(practice.own_levels.topics[topic_subtract].level, 7);
}

}  // namespace
}  // namespace sansu
