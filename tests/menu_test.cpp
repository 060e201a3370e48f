// The menu and the loop around the exercises, driven as a pupil drives them.
#include <gtest/gtest.h>

#include <string>

#include "tests/harness.h"

namespace {

using sansu_test::row_text;
using sansu_test::run_sansu;
using sansu_test::screen_dump;

const char* const menu_rows[7] = {
    "１）素　　　数", "２）最小公倍数", "３）最大公約数", "４）約　　　分",
    "５）通　　　分", "６）た　し　算", "７）ひ　き　算",
};

bool shows_menu(const sansu::screen_state& s) {
  for (int row = 1; row <= 7; ++row) {
    if (row_text(s, row) != menu_rows[row - 1]) return false;
  }
  return row_text(s, 8) == "＞" && row_text(s, 9).empty();
}

bool ends_cleanly(const sansu_test::program_run& run) {
  const std::string tail = "\x1b[>1l";
  return run.exit_status == 0 && run.output.size() >= tail.size() &&
         run.output.compare(run.output.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Menu, ShowsSevenLinesAndThePromptWithTheCursorBehindIt) {
  const auto run = run_sansu("\x1b");
  ASSERT_EQ(run.screens.size(), 2u);
  const auto& menu = run.screens.back();
  EXPECT_TRUE(shows_menu(menu)) << screen_dump(menu);
  EXPECT_EQ(menu.row, 8);
  EXPECT_EQ(menu.column, 3);
}

TEST(Menu, PreparesTheConsoleOnceAndShowsTheFunctionLineAgainAtTheEnd) {
  const auto run = run_sansu("\x1b");
  EXPECT_EQ(run.output.rfind("\x1b)0\x1b[>1h\x1b[2J", 0), 0u);
  EXPECT_TRUE(ends_cleanly(run));
  EXPECT_FALSE(run.screens.back().function_line_hidden);
  // The screen is not cleared at the end: the menu stays.
  EXPECT_TRUE(shows_menu(run.screens.back()));
}

TEST(Menu, EnterAsTheFirstKeyRunsTheAddition) {
  const auto run = run_sansu("\r");
  ASSERT_EQ(run.screens.size(), 3u);
  EXPECT_EQ(row_text(run.screens[2], 1), "６）た　し　算") << screen_dump(run.screens[2]);
  EXPECT_TRUE(ends_cleanly(run));
}

TEST(Menu, ALineFeedCountsAsEnter) {
  const auto run = run_sansu("\n");
  EXPECT_EQ(row_text(run.screens.back(), 1), "６）た　し　算");
}

TEST(Menu, KeysOutsideTheMenuShowItAgainAndKeepTheLastChoice) {
  // Exercise 1 is chosen, then stray keys at the menu, then Enter.
  const auto run = run_sansu(std::string("1") + "5\n" + "\x1b" + "0" + "8" + "9" + "a" + "\t" +
                             std::string(1, '\0') + "\x7f" + "\x81" + "\r");
  // start, menu, primes, the menu after Escape and after each of the eight
  // stray keys, primes again
  ASSERT_EQ(run.screens.size(), 13u);
  for (std::size_t i = 3; i <= 11; ++i) EXPECT_TRUE(shows_menu(run.screens[i])) << i;
  EXPECT_EQ(row_text(run.screens[12], 1), "１）素　　　数");
  EXPECT_TRUE(ends_cleanly(run));
}

TEST(Menu, EnterAtALaterMenuRunsTheExerciseChosenLast) {
  const auto run = run_sansu("2" "4 6\n" "\x1b" "\r" "5 5\n" "\x1b" "\r");
  ASSERT_EQ(run.screens.size(), 7u);
  EXPECT_EQ(row_text(run.screens[4], 1), "２）最小公倍数");
  EXPECT_EQ(row_text(run.screens[4], 3), "5 と 5 の 最小公倍数は 5");
  EXPECT_EQ(row_text(run.screens[6], 1), "２）最小公倍数");
}

TEST(Menu, EscapeAfterAnExerciseShowsTheMenuAndDoesNotEnd) {
  const auto run = run_sansu("3" "12 18\n" "\x1b");
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_TRUE(shows_menu(run.screens[3])) << screen_dump(run.screens[3]);
  EXPECT_EQ(run.exit_status, 0);  // only because the input ended at the menu
}

struct repeat_case {
  const char* name;
  const char* key;
};

class RepeatKeys : public testing::TestWithParam<repeat_case> {};

TEST_P(RepeatKeys, RunTheSameExerciseAgainWithoutTheMenu) {
  const auto run = run_sansu(std::string("2") + "4 6\n" + GetParam().key + "7 8\n" + "\x1b\x1b");
  ASSERT_EQ(run.screens.size(), 5u);
  EXPECT_EQ(row_text(run.screens[2], 3), "4 と 6 の 最小公倍数は 12");
  EXPECT_EQ(row_text(run.screens[3], 1), "２）最小公倍数") << screen_dump(run.screens[3]);
  EXPECT_EQ(row_text(run.screens[3], 3), "7 と 8 の 最小公倍数は 56");
  EXPECT_TRUE(ends_cleanly(run));
}

INSTANTIATE_TEST_SUITE_P(Keys, RepeatKeys,
                         testing::Values(repeat_case{"Enter", "\r"}, repeat_case{"LineFeed", "\n"},
                                         repeat_case{"Space", " "}, repeat_case{"Zero", "0"},
                                         repeat_case{"Five", "5"}, repeat_case{"Nine", "9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, OtherKeysAfterAnExerciseShowTheMenu) {
  for (const char* key : {"a", "\x1b", "-", "\t"}) {
    const auto run = run_sansu(std::string("2") + "4 6\n" + key);
    ASSERT_EQ(run.screens.size(), 4u) << int(key[0]);
    EXPECT_TRUE(shows_menu(run.screens[3])) << int(key[0]);
  }
}

// The input may end at any wait; the program then ends as Escape at the
// menu ends it.
struct ending_case {
  const char* name;
  const char* keys;
};

class EndOfInput : public testing::TestWithParam<ending_case> {};

TEST_P(EndOfInput, EndsTheProgramCleanly) {
  const auto run = run_sansu(GetParam().keys, std::chrono::seconds(10));
  EXPECT_FALSE(run.timed_out);
  EXPECT_TRUE(ends_cleanly(run)) << run.exit_status;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, EndOfInput,
    testing::Values(ending_case{"AtStart", ""}, ending_case{"AtTheMenu", "x"},
                    ending_case{"AtTheLineEntry", "3"}, ending_case{"InsideAnEntryLine", "3" "12"},
                    ending_case{"AfterABadEntry", "3" "0 0\n"},
                    ending_case{"AtTheNumberEntry", "1"},
                    ending_case{"AfterEmptyLinesAtTheNumberEntry", "1" "\n\n  \n"},
                    ending_case{"AtThePrimePause", "1" "2000\n"},
                    ending_case{"AtTheRepeatWait", "2" "4 6\n"},
                    ending_case{"AtTheRepeatWaitAfterARepeat", "2" "4 6\n" " "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Echo, ShowsTheTypedLineAndNeverSendsAControlCharacterRaw) {
  const auto run = run_sansu(std::string("3") + "12\b\b[2J\t\x07\r 18\n" + "\x1b\x1b");
  // A backspace or carriage return sent raw would move the cursor back.
  ASSERT_EQ(run.screens.size(), 4u);
  const auto& s = run.screens[2];
  EXPECT_EQ(row_text(s, 2), "いくつ と いくつ　？　12^H^H[2J^I^G^M 18") << screen_dump(s);
  EXPECT_EQ(row_text(s, 3), "12 と 18 の 最大公約数は 6");
}

}  // namespace
