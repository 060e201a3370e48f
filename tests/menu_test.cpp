// The menu and the loop around the exercises, driven as a pupil drives them.
#include <gtest/gtest.h>

#include <string>

#include "menu/exercises.h"
#include "tests/exercise_list.h"
#include "tests/harness.h"
#include "tests/practice_text.h"

namespace {

using sansu_test::exercise_list;
using sansu_test::row_text;
using sansu_test::run_sansu;
using sansu_test::screen_dump;

// The menu lines of tests/exercises/exercises.tsv, one a row, then the
// prompt on a row of its own.
bool shows_menu(const sansu::screen_state& s) {
  const auto& exercises = exercise_list();
  if (exercises.empty()) return false;
  const int count = static_cast<int>(exercises.size());
  for (int row = 1; row <= count; ++row) {
    if (row_text(s, row) != exercises[row - 1].menu) return false;
  }
  return row_text(s, count + 1) == "＞" && row_text(s, count + 2).empty();
}

bool ends_cleanly(const sansu_test::program_run& run) {
  const std::string tail = "\x1b[>1l";
  return run.exit_status == 0 && run.output.size() >= tail.size() &&
         run.output.compare(run.output.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Menu, ShowsALineForEachExerciseAndThePromptWithTheCursorBehindIt) {
  const auto run = run_sansu("\x1b");
  ASSERT_EQ(run.screens.size(), 2u);
  const auto& menu = run.screens.back();
  EXPECT_TRUE(shows_menu(menu)) << screen_dump(menu);
  EXPECT_EQ(menu.row, static_cast<int>(exercise_list().size()) + 1);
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
  // Exercise 1 is chosen, then stray keys at the menu (0, the digit after
  // the last exercise's key, 9, ...), then Enter.
  const char beyond = static_cast<char>(exercise_list().back().key[0] + 1);
  const auto run = run_sansu(std::string("1") + "5\n" + "\x1b" + "0" + beyond + "9" + "a" + "\t" +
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

// Each exercise of tests/exercises/ from the menu: its key opens its entry
// screen, and its example entry gives its expected screen, cell for cell.
class ListedExercise : public testing::TestWithParam<sansu_test::listed_exercise> {};

TEST_P(ListedExercise, ShowsItsScreenAfterItsExampleEntry) {
  const auto& e = GetParam();
  const auto run = run_sansu(e.key + e.entry + "\n" + "\x1b\x1b");
  // start, menu, the exercise, the menu at the end
  ASSERT_EQ(run.screens.size(), 4u) << screen_dump(run.screens.back());
  const auto& s = run.screens[2];
  ASSERT_LE(e.screen.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    const std::string expected = row <= static_cast<int>(e.screen.size()) ? e.screen[row - 1] : "";
    EXPECT_EQ(row_text(s, row), expected) << "row " << row << "\n" << screen_dump(s);
  }
  EXPECT_EQ(row_text(s, 1), e.menu);
  EXPECT_NE(screen_dump(s).find(e.ready), std::string::npos) << screen_dump(s);
  EXPECT_TRUE(shows_menu(run.screens[3])) << screen_dump(run.screens[3]);
  EXPECT_TRUE(ends_cleanly(run));
}

// The list the tests expect and the program's table of exercises name the
// same exercises in the same order: an exercise added to the one and not
// to the other fails here.
TEST(ExerciseTable, IsTheListTheTestsExpect) {
  const auto& listed = exercise_list();
  ASSERT_EQ(listed.size(), sansu::exercise_table.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const sansu::exercise_row& row = sansu::exercise_table[i];
    EXPECT_EQ(listed[i].key, std::string(1, static_cast<char>(row.key))) << listed[i].name;
    EXPECT_EQ(listed[i].menu + "\n", sansu::utf8_of(row.title)) << listed[i].name;
    EXPECT_NE(sansu::utf8_of(row.prompt).find(listed[i].ready), std::string::npos) << listed[i].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, ListedExercise, testing::ValuesIn(exercise_list()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(Echo, ShowsTheTypedLineAndNeverSendsAControlCharacterRaw) {
  const auto run = run_sansu(std::string("3") + "12\b\b[2J\t\x07\r 18\n" + "\x1b\x1b");
  // A backspace or carriage return sent raw would move the cursor back.
  ASSERT_EQ(run.screens.size(), 4u);
  const auto& s = run.screens[2];
  EXPECT_EQ(row_text(s, 2), "いくつ と いくつ　？　12^H^H[2J^I^G^M 18") << screen_dump(s);
  EXPECT_EQ(row_text(s, 3), "12 と 18 の 最大公約数は 6");
}

}  // namespace

// ---------------------------------------------------------------------------
// Escape while the numbers are typed goes back to the menu at once: the
// exercise ends without an answer and without the repeat wait, so the next
// key is the menu's (here 2, which would repeat the exercise at the wait).

struct escape_case {
  const char* name;
  const char* typed;  // the exercise's key and what is typed before Escape
  const char* title;
  int entry_row;       // the row the typing is echoed on
  const char* echoed;  // that row, as the Escape left it
};

void PrintTo(const escape_case& c, std::ostream* os) { *os << c.name; }

class EscapeAtAPrompt : public testing::TestWithParam<escape_case> {};

TEST_P(EscapeAtAPrompt, GoesBackToTheMenuAtOnce) {
  const auto& c = GetParam();
  const auto run = run_sansu(std::string(c.typed) + "\x1b" + "2" + "4 6\n" + "\x1b\x1b");
  // start, menu, the exercise left, menu, exercise 2, menu at the end
  ASSERT_EQ(run.screens.size(), 6u) << screen_dump(run.screens.back());
  const auto& left = run.screens[2];
  EXPECT_EQ(row_text(left, 1), c.title) << screen_dump(left);
  EXPECT_EQ(row_text(left, c.entry_row), c.echoed) << screen_dump(left);
  for (int row = c.entry_row + 1; row <= 25; ++row) {
    EXPECT_EQ(row_text(left, row), "") << "row " << row << "\n" << screen_dump(left);
  }
  EXPECT_TRUE(shows_menu(run.screens[3])) << screen_dump(run.screens[3]);
  EXPECT_EQ(row_text(run.screens[4], 1), "２）最小公倍数") << screen_dump(run.screens[4]);
  EXPECT_EQ(row_text(run.screens[4], 3), "4 と 6 の 最小公倍数は 12");
  EXPECT_TRUE(shows_menu(run.screens[5]));
  // The Escape is not echoed.
  EXPECT_EQ(run.output.find("^["), std::string::npos);
  EXPECT_TRUE(ends_cleanly(run));
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, EscapeAtAPrompt,
    testing::Values(
        escape_case{"Primes", "1" "12", "１）素　　　数", 2, "いくつまで　？　12"},
        escape_case{"PrimesAfterAnEmptyLine", "1" "\n", "１）素　　　数", 2, "いくつまで　？　"},
        escape_case{"LeastCommonMultiple", "2" "12 ", "２）最小公倍数", 2, "いくつ と いくつ　？　12"},
        escape_case{"GreatestCommonDivisorBeforeAnything", "3", "３）最大公約数", 2,
                    "いくつ と いくつ　？　"},
        escape_case{"Reduce", "4" "3", "４）約　　　分", 5, " B C  3"},
        escape_case{"CommonDenominator", "5" "1 2 3", "５）通　　　分", 5, "B1 C1 B2 C2  1 2 3"},
        escape_case{"Add", "6" "1 2 1 2 3", "６）た　し　算", 5, "A1 B1 C1 A2 B2 C2  1 2 1 2 3"},
        escape_case{"SubtractAWholeEntry", "7" "2 4 1 1 4 3", "７）ひ　き　算", 5,
                    "A1 B1 C1 A2 B2 C2  2 4 1 1 4 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapeAtAPrompt, AfterABadEntryToo) {
  const auto run = run_sansu("5" "0 1 2 1\n" "3 4\x1b" "\x1b");
  // start, menu, the bad entry, the entry asked again and left, menu
  ASSERT_EQ(run.screens.size(), 5u) << screen_dump(run.screens.back());
  EXPECT_EQ(row_text(run.screens[3], 5), "B1 C1 B2 C2  3 4") << screen_dump(run.screens[3]);
  EXPECT_TRUE(shows_menu(run.screens[4]));
  EXPECT_TRUE(ends_cleanly(run));
}

// The bytes behind an Escape inside a piped line are keys of the menu.
TEST(EscapeAtAPrompt, TheRestOfAPipedLineIsReadAtTheMenu) {
  const auto run = run_sansu("6" "1 2\x1b" "3" "12 18\n" "\x1b\x1b");
  ASSERT_EQ(run.screens.size(), 6u) << screen_dump(run.screens.back());
  EXPECT_EQ(row_text(run.screens[4], 3), "12 と 18 の 最大公約数は 6") << screen_dump(run.screens[4]);
}

// ---------------------------------------------------------------------------
// A piped last line without a line feed still ends its row: what the
// exercise shows next starts on a row of its own.

struct last_line_case {
  const char* name;
  const char* keys;
  int row;
  const char* text;  // the row after the echoed entry
};

void PrintTo(const last_line_case& c, std::ostream* os) { *os << c.name; }

class LastLineWithoutALineFeed : public testing::TestWithParam<last_line_case> {};

TEST_P(LastLineWithoutALineFeed, IsEchoedWithOne) {
  const auto& c = GetParam();
  const auto run = run_sansu(c.keys);
  const auto& s = run.screens.back();
  EXPECT_EQ(row_text(s, c.row), c.text) << screen_dump(s);
  EXPECT_TRUE(ends_cleanly(run));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LastLineWithoutALineFeed,
    testing::Values(
        last_line_case{"LeastCommonMultiple", "2" "24 6", 3, "24 と 6 の 最小公倍数は 24"},
        last_line_case{"GreatestCommonDivisor", "3" "12 18", 3, "12 と 18 の 最大公約数は 6"},
        last_line_case{"Primes", "1" "10", 3, "       2       3       5       7"},
        last_line_case{"PrimesAfterAnEmptyLine", "1" "\n" "7", 4, "       2       3       5       7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LastLineWithoutALineFeed, TheStreamHoldsTheLineFeedRightAfterTheEcho) {
  const auto run = run_sansu("2" "24 6");
  EXPECT_NE(run.output.find("24 6\n24 "), std::string::npos);
}
