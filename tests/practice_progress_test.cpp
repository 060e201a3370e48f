// Progress through practice: the level rules as sequences of outcomes, a
// round's problems, returns and counts, mixed review, and the round codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "practice/answers.h"
#include "practice/problems.h"
#include "practice/progress.h"

namespace sansu {
namespace {

// Checks how practice outcomes move levels, how a round serves and counts its problems, and how
// round codes behave. Level tests feed outcomes straight to count_outcome; round tests loop on
// round_next and pass ready-made verdicts to round_answer, which updates the round and the levels
// together. Because the two share one practice_levels, an answer given early in a round can change
// the level of a later problem. The expected values hold for fixed codes, so each test is
// repeatable.
problem_outcome outcome_of(char c) {
  return c == 'R' ? outcome_first_try : c == 'S' ? outcome_second_try : outcome_wrong;
}

// R right at the first try, S right at the second, W wrong; the level
// after each outcome.
TEST(PracticeProgress, LevelMovesUpAfterFourOfFiveAndDownAfterThreeWrong) {
  // Each row gives one digit of level per outcome. In "RWRRR" the fourth answer makes only three
  // first-try rights of four, so the level holds; the fifth makes four of five and gives the 2
  // that ends "11112". In "WWWWWW" from level 4, the third miss gives 3 and clears the run, so the
  // next drop waits for the sixth.
  const struct {
    const char* what;
    practice_topic topic;
    int start;
    const char* outcomes;
    const char* levels;
  } table[] = {
      {"four right at once", topic_add, 1, "RRRR", "1112"},
      {"four of the last five", topic_add, 1, "RWRRR", "11112"},
      {"four of five, the miss last but one", topic_add, 1, "RRRWR", "11112"},
      {"three of five is not enough", topic_add, 1, "RWRWRR", "111111"},
      {"a miss leaves the window", topic_add, 1, "WRWRRR", "111112"},
      {"right at the second try counts as not at the first", topic_add, 1, "SSSSRR", "111111"},
      {"evidence starts again at the new level", topic_add, 1, "RRRRRRRR", "11122223"},
      {"the highest level stays", topic_lcm, 3, "RRRRR", "33333"},
      {"three wrong in a row", topic_subtract, 3, "WWW", "332"},
      {"a right answer breaks the run", topic_subtract, 3, "WWRWW", "33333"},
      {"a second try breaks the run", topic_subtract, 3, "WWSWW", "33333"},
      {"down again only after three more", topic_subtract, 4, "WWWWWW", "443332"},
      {"the first level stays", topic_gcd, 1, "WWWW", "1111"},
      {"down, then up from there", topic_common, 3, "WWWRRRR", "3322223"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    practice_levels levels;
    levels_start(levels, 1);
    // All topics start at 1 and only the row's topic is then moved, which lets the loop after the
    // outcomes notice a change to any other topic.
    set_topic_level(levels, row.topic, row.start);
    std::string got;
    for (const char* c = row.outcomes; *c != '\0'; ++c) {
      // The problem takes the level reached so far, read afresh for each outcome. With a fixed
      // level, outcomes after a rise would belong to a problem below the level and would no longer
      // count.
      const practice_problem p{row.topic, levels.topics[row.topic].level, {0, 0, 0, 0, 0, 0}};
      got += std::to_string(count_outcome(levels, p, false, outcome_of(*c)));
    }
    EXPECT_EQ(got, row.levels);
    for (int t = 0; t < practice_topic_count; ++t) {
      if (t != row.topic) {
        EXPECT_EQ(levels.topics[t].level, 1) << "another topic moved";
      }
    }
  }
}

// Six outcomes in a row are more than the four rights or three misses that would move a level, so
// a level still at 3 shows that they were ignored, not merely too few. The true argument marks a
// problem that has come back; even at the current level its misses do not lower it.
TEST(PracticeProgress, ProblemsBelowTheLevelOrComeBackMoveNothing) {
  practice_levels levels;
  levels_start(levels, 3);
  const practice_problem lower{topic_add, 2, {0, 0, 0, 0, 0, 0}};
  const practice_problem at_level{topic_add, 3, {0, 0, 0, 0, 0, 0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(count_outcome(levels, lower, false, outcome_first_try), 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(count_outcome(levels, at_level, true, outcome_wrong), 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(count_outcome(levels, lower, false, outcome_wrong), 3);
}

// The top level differs by topic: a start of 5 becomes 3 for topic_lcm and topic_reduce but stays
// 5 for topic_add, and 0 is raised to 1. set_topic_level clamps in the same way, turning 7 into 3.
TEST(PracticeProgress, StartingLevelIsClampedPerTopic) {
  practice_levels levels;
  levels_start(levels, 5);
  EXPECT_EQ(levels.topics[topic_lcm].level, 3);
  EXPECT_EQ(levels.topics[topic_reduce].level, 3);
  EXPECT_EQ(levels.topics[topic_add].level, 5);
  levels_start(levels, 0);
  EXPECT_EQ(levels.topics[topic_subtract].level, 1);
  set_topic_level(levels, topic_common, 7);
  EXPECT_EQ(levels.topics[topic_common].level, 3);
}

// Verdicts made by hand let the round tests choose each result without typing or parsing an answer
// to the problem served.
const answer_verdict right_verdict{verdict_right, near_none, mistake_none, false, step_problem};
const answer_verdict near_verdict{verdict_near, near_reduce, mistake_none, false, step_problem};
const answer_verdict wrong_verdict{verdict_wrong, near_none, mistake_none, false, step_problem};

// Plays a round: answers[i] for the i-th problem served ('R', 'N' near then
// right, 'M' near then near, 'W' wrong), right for any beyond. Returns the
// problems served.
std::vector<practice_problem> play(round_state& round, practice_levels& levels,
                                   const std::string& answers) {
  std::vector<practice_problem> served;
  practice_problem p;
  while (round_next(round, levels, p)) {
    // The index is taken before the problem is stored, so the script follows serving order, with
    // problems that come back using up letters too. A second try uses no letter and adds nothing
    // to the list.
    const char a = served.size() < answers.size() ? answers[served.size()] : 'R';
    served.push_back(p);
    if (a == 'N' || a == 'M') {
      const answer_effect first = round_answer(round, levels, near_verdict);
      EXPECT_TRUE(first.try_again);
      EXPECT_FALSE(first.over);
      practice_problem again;
      // Until a near answer has had its second try, round_next hands out the same problem again
      // instead of moving on.
      EXPECT_TRUE(round_next(round, levels, again));
      EXPECT_TRUE(same_problem(again, p)) << "the same problem for the second try";
      const answer_effect second = round_answer(round, levels, a == 'N' ? right_verdict : near_verdict);
      EXPECT_TRUE(second.over);
      EXPECT_EQ(second.outcome, a == 'N' ? outcome_second_try : outcome_wrong);
    } else {
      const answer_effect e = round_answer(round, levels, a == 'W' ? wrong_verdict : right_verdict);
      EXPECT_TRUE(e.over);
      EXPECT_FALSE(e.try_again);
    }
    // Stops a round that would never end; the round_over check below then reports it as a failure.
    if (served.size() > 40) break;
  }
  EXPECT_TRUE(round_over(round));
  return served;
}

// With every answer right, the first four problems are at level 1, the next four at level 2 and
// the last two at level 3. Two rights are too few to rise again, so the level ends at 3.
TEST(PracticeProgress, RoundOfTenDifferentProblemsLevelsRising) {
  practice_levels levels;
  levels_start(levels, 1);
  round_state round;
  round_start(round, false, topic_add, "class5");
  const std::vector<practice_problem> served = play(round, levels, "");
  ASSERT_EQ(served.size(), 10u);
  std::string problem_levels;
  for (std::size_t i = 0; i < served.size(); ++i) {
    EXPECT_EQ(served[i].topic, topic_add);
    problem_levels += std::to_string(served[i].level);
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(same_problem(served[i], served[j])) << i << " repeats " << j;
  }
  EXPECT_EQ(problem_levels, "1111222233");
  EXPECT_EQ(round.first_try, 10);
  EXPECT_EQ(round.second_try, 0);
  EXPECT_EQ(round.wrong, 0);
  EXPECT_EQ(levels.topics[topic_add].level, 3);
}

TEST(PracticeProgress, MissedProblemComesBackOnceAfterTwoOrThreeOthers) {
  std::set<std::size_t> gaps;
  for (const char* code : {"a", "b", "c", "d", "e", "f", "g", "h", "k", "m"}) {
    SCOPED_TRACE(code);
    practice_levels levels;
    levels_start(levels, 2);
    round_state round;
    round_start(round, false, topic_reduce, code);
    // The third missed, and missed again when it comes back.
    std::vector<practice_problem> served;
    practice_problem p;
    while (round_next(round, levels, p) && served.size() < 40) {
      // The first condition misses the third problem when it is new, the second when it returns.
      // The size check must come before served[2], which does not exist until three problems are
      // stored.
      const bool miss = served.size() == 2 || (served.size() > 2 && same_problem(p, served[2]));
      served.push_back(p);
      round_answer(round, levels, miss ? wrong_verdict : right_verdict);
    }
    EXPECT_TRUE(round_over(round));
    ASSERT_EQ(served.size(), 11u);
    std::size_t back = 0;
    for (std::size_t i = 3; i < served.size(); ++i) {
      if (same_problem(served[i], served[2])) {
        EXPECT_EQ(back, 0u) << "back twice";
        back = i;
      }
    }
    ASSERT_NE(back, 0u);
    // The missed problem is at index 2, so the problems between it and its return number back - 3:
    // a return at index 5 has two others between, at index 6 three.
    const std::size_t others = back - 3;
    EXPECT_TRUE(others == 2 || others == 3) << others;
    gaps.insert(others);
    // The return adds to neither first_try nor wrong: nine rights and one miss still make ten,
    // though eleven problems were served.
    EXPECT_EQ(round.first_try, 9);
    EXPECT_EQ(round.wrong, 1);
    EXPECT_EQ(round.came_back_right, 0);
  }
  // The gap varies with the code, so this relies on the ten codes above giving both. A change in
  // how a code drives the round's draws may call for other codes here.
  EXPECT_EQ(gaps.size(), 2u) << "both gaps occur";
}

// In each row first_try, second_try and wrong add up to ten, and served is ten plus wrong, since a
// missed problem returns once. In "RRRRRRRRRWW" the last W answers the return, so wrong stays 1
// and nothing comes back again.
TEST(PracticeProgress, CountsOfTheSummary) {
  const struct {
    const char* answers;
    int first_try, second_try, wrong, came_back_right;
    std::size_t served;
  } table[] = {
      {"RRRRRRRRRR", 10, 0, 0, 0, 10},
      {"NRRRRRRRRR", 9, 1, 0, 0, 10},
      {"MRRRRRRRRRR", 9, 0, 1, 1, 11},    // near twice is missed, and comes back
      {"WWRRRRRRRRRR", 8, 0, 2, 2, 12},
      {"RRRRRRRRRWW", 9, 0, 1, 0, 11},    // the last one missed comes back at the end, missed again
      {"RRRRRRRRWWRR", 8, 0, 2, 2, 12},   // the last two come back at the end
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.answers);
    practice_levels levels;
    levels_start(levels, 1);
    round_state round;
    round_start(round, false, topic_lcm, "summary");
    const std::vector<practice_problem> served = play(round, levels, row.answers);
    EXPECT_EQ(served.size(), row.served);
    EXPECT_EQ(round.first_try, row.first_try);
    EXPECT_EQ(round.second_try, row.second_try);
    EXPECT_EQ(round.wrong, row.wrong);
    EXPECT_EQ(round.came_back_right, row.came_back_right);
  }
}

TEST(PracticeProgress, MixedReviewWeightedTowardMisses) {
  practice_levels levels;
  levels_start(levels, 1);
  set_topic_level(levels, topic_add, 4);
  set_topic_level(levels, topic_reduce, 2);
  levels.topics[topic_gcd].misses = 3;
  std::map<int, int> topic_count;
  std::set<int> add_levels;
  for (int r = 0; r < 200; ++r) {
    round_state round;
    // The topic passed does not confine a mixed round: topic_lcm is given here, yet every topic
    // must turn up.
    round_start(round, true, topic_lcm, "mix" + std::to_string(r));
    practice_problem p;
    // No topic has the value -1, so the first problem of a round passes the check against the one
    // before.
    int previous = -1;
    while (round_next(round, levels, p)) {
      EXPECT_NE(p.topic, previous) << "the same topic twice running";
      previous = p.topic;
      ++topic_count[p.topic];
      EXPECT_LE(p.level, levels.topics[p.topic].level);
      if (p.topic == topic_add) add_levels.insert(p.level);
      // Right at the second try moves neither a level nor a weight.
      ASSERT_TRUE(round_answer(round, levels, near_verdict).try_again);
      ASSERT_TRUE(round_answer(round, levels, right_verdict).over);
    }
  }
  EXPECT_EQ(topic_count.size(), static_cast<std::size_t>(practice_topic_count)) << "every topic drawn";
  for (int t = 0; t < practice_topic_count; ++t) {
    if (t != topic_gcd) {
      // A topic may not follow itself, so topic_gcd can fill at most every other place however
      // heavy its weight. The margin asked for is one and a half times each other topic's count.
      EXPECT_GT(topic_count[topic_gcd], topic_count[t] * 3 / 2) << t;
    }
  }
  EXPECT_EQ(add_levels, (std::set<int>{1, 2, 3, 4})) << "every level up to the one reached";
}

TEST(PracticeProgress, MixedReviewTurnsBackToTheLevelMissedAt) {
  practice_levels levels;
  levels_start(levels, 1);
  set_topic_level(levels, topic_add, 4);
  levels.topics[topic_add].misses = 3;
  // The level missed at is set by hand below the level reached, so a preference for level 2 can't
  // be mistaken for one for the current level, 4.
  levels.topics[topic_add].missed_level = 2;
  std::map<int, int> level_count;
  for (int r = 0; r < 200; ++r) {
    round_state round;
    round_start(round, true, topic_lcm, "back" + std::to_string(r));
    practice_problem p;
    while (round_next(round, levels, p)) {
      if (p.topic == topic_add) ++level_count[p.level];
      ASSERT_TRUE(round_answer(round, levels, near_verdict).try_again);
      ASSERT_TRUE(round_answer(round, levels, right_verdict).over);
    }
  }
  for (const int level : {1, 3, 4}) {
    // Level 2 must come more than twice as often as each other level, while the next check keeps
    // those levels from dropping out altogether.
    EXPECT_GT(level_count[2], 2 * level_count[level]) << level;
    EXPECT_GT(level_count[level], 0) << level;
  }
}

TEST(PracticeProgress, MissesInMixedReviewRaiseTheWeightAndDecay) {
  practice_levels levels;
  levels_start(levels, 1);
  const practice_problem p{topic_common, 1, {0, 0, 0, 0, 0, 0}};
  count_outcome(levels, p, false, outcome_wrong);
  // A miss on a problem that has come back still adds to the weight, though it does not count
  // toward the level.
  count_outcome(levels, p, true, outcome_wrong);
  EXPECT_EQ(levels.topics[topic_common].misses, 2);
  EXPECT_EQ(levels.topics[topic_common].missed_level, 1);
  // Five more misses would make seven, but the count stops at three. The first-try right then
  // takes one off and the second-try right none, leaving two.
  for (int i = 0; i < 5; ++i) count_outcome(levels, p, false, outcome_wrong);
  EXPECT_EQ(levels.topics[topic_common].misses, 3) << "at most three";
  count_outcome(levels, p, false, outcome_first_try);
  count_outcome(levels, p, false, outcome_second_try);
  EXPECT_EQ(levels.topics[topic_common].misses, 2);
}

TEST(PracticeCodes, ValidCodes) {
  // Sixteen characters are the most allowed, so the seventeenth makes a code invalid. The last row
  // passes its length of 4 explicitly; without it the string would end at the zero byte and be the
  // valid code "ab".
  const struct {
    std::string code;
    bool valid;
  } table[] = {
      {"a", true},
      {"class5", true},
      {"CLASS5", true},
      {"0123456789abcdef", true},
      {"0123456789abcdefg", false},
      {"", false},
      {"class 5", false},
      {"class-5", false},
      {"class_5", false},
      {"ｃｌａｓｓ", false},
      {"\xE3\x81\x82", false},
      {std::string("ab\0c", 4), false},
  };
  for (const auto& row : table) {
    EXPECT_EQ(code_is_valid(row.code), row.valid) << "\"" << row.code << "\"";
  }
}

// Levels and answers are the same on every call, so for a given topic and mode only the code can
// make two rounds differ. The script includes misses and a near answer, so the comparison covers
// returns and second tries as well.
std::vector<practice_problem> round_of(const char* code, practice_topic topic, bool mixed) {
  practice_levels levels;
  levels_start(levels, 2);
  round_state round;
  round_start(round, mixed, topic, code);
  return play(round, levels, "RWRRNRRWRRRR");
}

// Order counts, and the level is compared as well as the problem. Checking the sizes first keeps
// y[i] within range.
bool same_problems(const std::vector<practice_problem>& x, const std::vector<practice_problem>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!same_problem(x[i], y[i]) || x[i].level != y[i].level) return false;
  }
  return true;
}

TEST(PracticeCodes, SameCodeInEitherCaseGivesTheSameRound) {
  for (const bool mixed : {false, true}) {
    SCOPED_TRACE(mixed ? "mixed" : "subtract");
    const auto a = round_of("Class5", topic_subtract, mixed);
    EXPECT_TRUE(same_problems(a, round_of("class5", topic_subtract, mixed)));
    EXPECT_TRUE(same_problems(a, round_of("CLASS5", topic_subtract, mixed)));
    EXPECT_FALSE(same_problems(a, round_of("class6", topic_subtract, mixed)));
    // The code "class" shows that a code's last character matters, not just a shared beginning.
    EXPECT_FALSE(same_problems(a, round_of("class", topic_subtract, mixed)));
  }
}

TEST(PracticeCodes, FreshCodesAreValidAndEasyToCopy) {
  std::set<std::string> codes;
  for (std::uint64_t entropy = 0; entropy < 1000; ++entropy) {
    char code[code_capacity];
    // The multiplier is odd, so multiplication modulo 2^64 keeps the thousand inputs distinct
    // while spreading them over the high bits. The same input must give the same code when asked
    // again below.
    make_code(entropy * 0x9e3779b97f4a7c15u, code);
    const std::string s = code;
    EXPECT_EQ(s.size(), static_cast<std::size_t>(fresh_code_length));
    EXPECT_TRUE(code_is_valid(s)) << s;
    // Digits and letters that are easily confused when copied by hand must not appear, and the
    // next check rules out capitals.
    EXPECT_EQ(s.find_first_of("01ilo"), std::string::npos) << s;
    for (const char c : s) EXPECT_FALSE(c >= 'A' && c <= 'Z') << s;
    codes.insert(s);
    char again[code_capacity];
    make_code(entropy * 0x9e3779b97f4a7c15u, again);
    EXPECT_EQ(s, again);
  }
  // A set drops duplicates, so a size of 1000 means that no two inputs gave the same code.
  EXPECT_EQ(codes.size(), 1000u);
}

}  // namespace
}  // namespace sansu
