// gcd and lcm called in-process, and menu items 2 and 3 driven end to end.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/harness.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace {

using sansu_test::row_text;
using sansu_test::run_sansu;
using sansu_test::screen_dump;

// Top of the range that answers must stay in: results are signed 32-bit, and a least common
// multiple above this has no valid result.
constexpr std::int32_t int32_max = 2147483647;
// Written as a subtraction because 2147483648 does not fit in a 32-bit int, so a plain -2147483648
// would negate a constant of a wider type.
constexpr std::int32_t int32_min = -2147483647 - 1;
// A real least common multiple of positive numbers is at least 1, so -1 cannot be mistaken for an
// expected result. It marks the case only; lcm may return some other negative value.
constexpr std::int64_t beyond = -1;  // the least common multiple is out of range

// ---------------------------------------------------------------------------
// gcd and lcm

struct pair_case {
  std::int32_t x;
  std::int32_t y;
  std::int32_t gcd;
  std::int64_t lcm;  // `beyond` when it exceeds 2147483647
};

// Test names may hold only letters, digits and underscores and must differ within the suite. This
// works because the pairs are positive and distinct: 12 and 18 give "12_18", but a negative number
// would bring in a minus sign.
std::string name_of(const testing::TestParamInfo<pair_case>& info) {
  return std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
}

class WholePair : public testing::TestWithParam<pair_case> {};

// The order of the arguments must not matter, though the remainders start differently: 1071 and
// 462 leave 147 at once, while 462 and 1071 leave 462 and only swap the two.
TEST_P(WholePair, GcdInBothOrders) {
  const auto& c = GetParam();
  EXPECT_EQ(sansu::gcd(c.x, c.y), c.gcd);
  EXPECT_EQ(sansu::gcd(c.y, c.x), c.gcd);
}

// The search for a multiple can take another path when the arguments change places, so both orders
// are held to the same result.
TEST_P(WholePair, LcmInBothOrders) {
  const auto& c = GetParam();
  for (const auto& [x, y] : {std::pair{c.x, c.y}, std::pair{c.y, c.x}}) {
    const std::int32_t m = sansu::lcm(x, y);
    // Out of range is signalled by the sign alone, so any negative value passes here; a product
    // that wrapped round to a positive number fails.
    if (c.lcm == beyond) {
      EXPECT_LT(m, 0) << x << " " << y;
    } else {
      EXPECT_EQ(m, c.lcm) << x << " " << y;
    }
  }
}

// The edge of the range lies between neighbouring pairs: 46340 times 46341 is 2147441940 and still
// fits, while 46341 times 46342 is 2147534622 and does not. A new pair needs numbers not used here
// yet, since the test name is made from them.
INSTANTIATE_TEST_SUITE_P(
    Pairs, WholePair,
    testing::Values(
        // remainders 147, 21, 0
        pair_case{1071, 462, 21, 23562},
        pair_case{12, 18, 6, 36},
        pair_case{7, 7, 7, 7},
        pair_case{5, 5, 5, 5},
        pair_case{1, 1, 1, 1},
        pair_case{1, 7, 1, 7},
        pair_case{1, 1000, 1, 1000},
        pair_case{1, int32_max, 1, int32_max},
        pair_case{17, 5, 1, 85},
        pair_case{4, 6, 2, 12},
        pair_case{65536, 32768, 32768, 65536},
        pair_case{int32_max, int32_max, int32_max, int32_max},
        // consecutive: the product, no search
        pair_case{7, 8, 1, 56},
        pair_case{46340, 46341, 1, 2147441940},
        pair_case{46341, 46342, 1, beyond},
        pair_case{65536, 65537, 1, beyond},
        pair_case{int32_max, 2147483646, 1, beyond},
        // the search runs to its end, just inside the range
        pair_case{46339, 46341, 1, 2147395599},
        pair_case{46339, 46342, 1, 2147441938},
        // the search stops at the first multiple beyond the range
        pair_case{70001, 50000, 1, beyond},
        pair_case{2, int32_max, 1, beyond},
        pair_case{46341, 46343, 1, beyond},
        // formed in 32 bits, the multiples would wrap round to 447998656,
        // which 999997 divides
        pair_case{1000000, 999997, 1, beyond},
        // Fibonacci neighbours: the longest run of remainders
        pair_case{1134903170, 1836311903, 1, beyond}),
    name_of);

// These cases carry a spelled-out name because zero and negative arguments could not all be turned
// into valid test names from their numbers.
struct bad_argument_case {
  const char* name;
  std::int32_t x;
  std::int32_t y;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would print the raw bytes of the struct, pointer included.
void PrintTo(const bad_argument_case& c, std::ostream* os) { *os << c.name; }

class BelowOne : public testing::TestWithParam<bad_argument_case> {};

// Only negative entries of exercises 6 and 7 can get here: no result is
// right, but both must come back, with no division by zero and no endless
// search.
TEST_P(BelowOne, GcdGivesOneAndLcmANegativeValue) {
  // The value 1 is a fixed fallback, not the mathematical answer: for 0 and 5 that would be 5, for
  // -6 and -4 it would be 2. For lcm the sign is again the only signal, the same one as for a
  // result out of range.
  const auto& c = GetParam();
  EXPECT_EQ(sansu::gcd(c.x, c.y), 1);
  EXPECT_EQ(sansu::gcd(c.y, c.x), 1);
  EXPECT_LT(sansu::lcm(c.x, c.y), 0);
  EXPECT_LT(sansu::lcm(c.y, c.x), 0);
}

// -3 and -2 are consecutive, and their plain product, 6, would be positive and fail the test. The
// smallest 32-bit number has no positive counterpart in 32 bits, and its distance to the largest
// does not fit either.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BelowOne,
    testing::Values(bad_argument_case{"ZeroAndFive", 0, 5}, bad_argument_case{"BothZero", 0, 0},
                    bad_argument_case{"ZeroAndOne", 0, 1},
                    bad_argument_case{"MinusOneAndZero", -1, 0},
                    bad_argument_case{"NegativeAndPositive", -6, 4},
                    bad_argument_case{"BothNegative", -6, -4},
                    bad_argument_case{"NegativeConsecutive", -3, -2},
                    bad_argument_case{"SmallestAndLargest", int32_min, int32_max},
                    bad_argument_case{"SmallestAndOne", int32_min, 1},
                    bad_argument_case{"SmallestTwice", int32_min, int32_min}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Menu items 2 and 3, end to end. Screens of a run "key, line, Escape,
// Escape": [0] before the first clearing, [1] the menu, [2] the exercise,
// [3] the menu again.

const char* const gcd_title = "３）最大公約数";
const char* const lcm_title = "２）最小公倍数";
// Takes 22 columns: 6, 1, 2, 1 and 6 for the words and spaces, then three full-width characters of
// 2. An entry is therefore echoed from column 23. It is a std::string so that the expected entry
// can be appended with +.
const std::string prompt = "いくつ と いくつ　？　";

struct result_case {
  const char* name;
  char key;
  std::string line;  // as typed, without its line feed
  // Rows 3 to 5 of the screen: the answer, then a row for the first number and one for the second,
  // in the order typed.
  const char* rows[3];
};

void PrintTo(const result_case& c, std::ostream* os) { *os << c.name; }

class Result : public testing::TestWithParam<result_case> {};

TEST_P(Result, ShowsTheWorkingThenThePrompt) {
  const auto& c = GetParam();
  // The first Escape leaves the exercise for the menu, the second ends the program from there.
  const auto run = run_sansu(std::string(1, c.key) + c.line + "\n" + "\x1b\x1b");
  // Must stop the test when it fails, because screens[2] is read next.
  ASSERT_EQ(run.screens.size(), 4u) << screen_dump(run.screens.back());
  const auto& s = run.screens[2];
  EXPECT_EQ(row_text(s, 1), c.key == '3' ? gcd_title : lcm_title) << screen_dump(s);
  // The expected row ends at the last character that is not a space, while leading and inner
  // spaces stay: "   12     18    " is expected as "   12     18".
  const std::string typed = c.line.substr(0, c.line.find_last_not_of(' ') + 1);
  EXPECT_EQ(row_text(s, 2), prompt + typed) << screen_dump(s);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row_text(s, 3 + i), c.rows[i]) << screen_dump(s);
  EXPECT_EQ(row_text(s, 6), "＞");
  EXPECT_EQ(row_text(s, 7), "");
  EXPECT_EQ(s.row, 6);
  // The "＞" on row 6 is two columns wide, so a cursor waiting right after it stands in column 3.
  EXPECT_EQ(s.column, 3);
  EXPECT_EQ(run.exit_status, 0);
}

// The factors follow from the answer: 1071 is 21 times 51 and 462 is 21 times 22, while for 4 and
// 6 the multiple 12 is 3 times 4 and 2 times 6. Letters after the digits and a third number do not
// spoil an entry; what does is listed in refused_cases.
INSTANTIATE_TEST_SUITE_P(
    Entries, Result,
    testing::Values(
        result_case{"Gcd12And18", '3', "12 18",
                    {"12 と 18 の 最大公約数は 6", "12 は 6 の 2 倍", "18 は 6 の 3 倍"}},
        result_case{"Gcd18And12", '3', "18 12",
                    {"18 と 12 の 最大公約数は 6", "18 は 6 の 3 倍", "12 は 6 の 2 倍"}},
        result_case{"Gcd7And7", '3', "7 7",
                    {"7 と 7 の 最大公約数は 7", "7 は 7 の 1 倍", "7 は 7 の 1 倍"}},
        result_case{"Gcd17And5", '3', "17 5",
                    {"17 と 5 の 最大公約数は 1", "17 は 1 の 17 倍", "5 は 1 の 5 倍"}},
        result_case{"Gcd1And9", '3', "1 9",
                    {"1 と 9 の 最大公約数は 1", "1 は 1 の 1 倍", "9 は 1 の 9 倍"}},
        result_case{"Gcd1071And462", '3', "1071 462",
                    {"1071 と 462 の 最大公約数は 21", "1071 は 21 の 51 倍",
                     "462 は 21 の 22 倍"}},
        result_case{"GcdLargest", '3', "2147483647 2147483646",
                    {"2147483647 と 2147483646 の 最大公約数は 1",
                     "2147483647 は 1 の 2147483647 倍", "2147483646 は 1 の 2147483646 倍"}},
        result_case{"GcdThirdNumberNeverLookedAt", '3', "12 34 56",
                    {"12 と 34 の 最大公約数は 2", "12 は 2 の 6 倍", "34 は 2 の 17 倍"}},
        result_case{"GcdManySpaces", '3', "   12     18    ",
                    {"12 と 18 の 最大公約数は 6", "12 は 6 の 2 倍", "18 は 6 の 3 倍"}},
        result_case{"GcdSignAndLetters", '3', "+12 18abc",
                    {"12 と 18 の 最大公約数は 6", "12 は 6 の 2 倍", "18 は 6 の 3 倍"}},
        result_case{"GcdLargestNumbers", '3', "2147483647 +2147483647",
                    {"2147483647 と 2147483647 の 最大公約数は 2147483647",
                     "2147483647 は 2147483647 の 1 倍", "2147483647 は 2147483647 の 1 倍"}},
        result_case{"Lcm4And6", '2', "4 6",
                    {"4 と 6 の 最小公倍数は 12", "4 の 3 倍", "6 の 2 倍"}},
        result_case{"Lcm6And4", '2', "6 4",
                    {"6 と 4 の 最小公倍数は 12", "6 の 2 倍", "4 の 3 倍"}},
        result_case{"Lcm5And5", '2', "5 5", {"5 と 5 の 最小公倍数は 5", "5 の 1 倍", "5 の 1 倍"}},
        result_case{"Lcm1And7", '2', "1 7", {"1 と 7 の 最小公倍数は 7", "1 の 7 倍", "7 の 1 倍"}},
        result_case{"Lcm7And8", '2', "7 8", {"7 と 8 の 最小公倍数は 56", "7 の 8 倍", "8 の 7 倍"}},
        result_case{"LcmLargestConsecutive", '2', "46340 46341",
                    {"46340 と 46341 の 最小公倍数は 2147441940", "46340 の 46341 倍",
                     "46341 の 46340 倍"}},
        result_case{"LcmLongestSearch", '2', "46341 46339",
                    {"46341 と 46339 の 最小公倍数は 2147395599", "46341 の 46339 倍",
                     "46339 の 46341 倍"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct refused_case {
  const char* name;
  char key;
  std::string line;  // as typed, with its line feed
};

void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }

class Refused : public testing::TestWithParam<refused_case> {};

// A refused entry clears the screen and asks again, with no message; the
// next entry is read as usual.
TEST_P(Refused, AsksAgainAndTheNextEntryWorks) {
  const auto& c = GetParam();
  // The refused line adds a screen to the usual four: [2] holds the refused entry, [3] the same
  // question with "4 6" answered, [4] the menu.
  const auto run = run_sansu(std::string(1, c.key) + c.line + "4 6\n" + "\x1b\x1b");
  ASSERT_EQ(run.screens.size(), 5u) << screen_dump(run.screens.back());
  const char* title = c.key == '3' ? gcd_title : lcm_title;

  const auto& refused = run.screens[2];
  EXPECT_EQ(row_text(refused, 1), title) << screen_dump(refused);
  // Only the start of the row is compared, as what is echoed after the prompt differs from case to
  // case.
  EXPECT_EQ(row_text(refused, 2).rfind(prompt, 0), 0u) << screen_dump(refused);
  for (int row = 3; row <= 25; ++row) {
    // "数は" occurs in the answer rows of both exercises, so one search covers either; the "＞" would
    // mean that the exercise had finished and was waiting for a key.
    if (row_text(refused, row) == "＞" || row_text(refused, row).find("数は") != std::string::npos) {
      ADD_FAILURE() << "an answer on the refused screen\n" << screen_dump(refused);
    }
  }

  const auto& again = run.screens[3];
  EXPECT_EQ(row_text(again, 1), title) << screen_dump(again);
  EXPECT_EQ(row_text(again, 2), prompt + "4 6") << screen_dump(again);
  EXPECT_EQ(row_text(again, 3), c.key == '3' ? "4 と 6 の 最大公約数は 2" : "4 と 6 の 最小公倍数は 12");
  EXPECT_EQ(row_text(again, 6), "＞");
  EXPECT_EQ(run.exit_status, 0);
}

std::vector<refused_case> refused_cases() {
  // Entries refused by both exercises. 4294967302 is 2 to the 32nd plus 6: cut to 32 bits it would
  // read as 6, and "4 4294967302" would pass for the valid "4 6". In the same way -2147483649
  // would turn into 2147483647. The twenty digits do not fit in 64 bits either.
  const std::pair<const char*, std::string> both[] = {
      {"Zero", "0 5\n"},
      {"SecondZero", "5 0\n"},
      {"Negative", "-3 5\n"},
      {"SecondNegative", "5 -3\n"},
      // Beyond the signed 32-bit range: no number the pupil typed is
      // taken for another.
      {"OnePastTheLargest", "2147483648 5\n"},
      {"SecondBeyondTheRange", "4 4294967302\n"},
      {"FirstBeyondTheRange", "4294967302 4\n"},
      {"BelowTheSmallest", "-2147483649 5\n"},
      {"TwentyDigits", "99999999999999999999 18\n"},
      {"SingleNumber", "12\n"},
      {"TrailingSpaceThenEnter", "12 \n"},
      {"EmptyLine", "\n"},
      {"OnlySpaces", "     \n"},
      {"TabInsteadOfASpace", "12\t18\n"},
      {"LettersBeforeTheDigits", "+12 abc34\n"},
      {"Words", "abc def\n"},
      {"FullWidthDigits", "\x82\x50\x82\x51 \x82\x50\x82\x58\n"},
  };
  std::vector<refused_case> cases;
  for (const auto& [name, line] : both) {
    cases.push_back({name, '3', line});
    cases.push_back({name, '2', line});
  }
  // The least common multiple beyond 2147483647 is refused as well.
  for (const char* line : {"46341 46342\n", "65536 65537\n", "70001 50000\n",
                           "2147483647 2147483646\n", "2 2147483647\n"}) {
    // For exercise 2 only: the numbers themselves are in range and exercise 3 answers them, with 1
    // for 46341 and 46342. These cases share one name, which the index in the test name keeps
    // apart.
    cases.push_back({"BeyondTheRange", '2', line});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Entries, Refused, testing::ValuesIn(refused_cases()),
                         [](const auto& info) {
                           // Gives names such as "GcdZero0" and "LcmZero1". The index is required,
                           // because GoogleTest does not accept two tests of the same name in a
                           // suite.
                           return std::string(info.param.key == '3' ? "Gcd" : "Lcm") +
                                  info.param.name + std::to_string(info.index);
                         });

// A plain TEST may reuse the name Refused: the parameterized tests run under "Entries/Refused", so
// the two fixtures do not meet in one suite.
TEST(Refused, TheTypedTabIsEchoedAsACaret) {
  const auto run = run_sansu("3" "12\t18\n" "\x1b\x1b");
  ASSERT_GE(run.screens.size(), 3u);
  EXPECT_EQ(row_text(run.screens[2], 2), prompt + "12^I18") << screen_dump(run.screens[2]);
}

// The input ends right after the refusal, with no Escape. The program must take that as the end
// and not go on asking; the last screen still shows the exercise's title, not the menu.
TEST(Refused, EndOfInputWhileAskingAgainEndsTheProgram) {
  const auto run = run_sansu("2" "46341 46342\n");
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(row_text(run.screens.back(), 1), lcm_title);
}

// ---------------------------------------------------------------------------
// Lines longer than the 255 bytes kept

struct long_line_case {
  const char* name;
  std::string line;  // with its line feed
  const char* answer;  // row of the answer, or nullptr when the entry is refused
};

void PrintTo(const long_line_case& c, std::ostream* os) { *os << c.name; }

class LongLine : public testing::TestWithParam<long_line_case> {};

// The rest of a long line is discarded: were it left for the next read, its
// spaces would act as repeat keys and the Escape after it would not end
// the program.
TEST_P(LongLine, OnlyTheFirst255BytesCountAndTheRestIsDiscarded) {
  const auto& c = GetParam();
  const bool refused = c.answer == nullptr;
  // A refused line is followed by "6 9", so that the run has an answer to show before the Escapes.
  // If the tail of the long line were read as input, that answer or the count of screens would
  // change.
  const auto run = run_sansu("3" + c.line + (refused ? "6 9\n" : "") + "\x1b\x1b");
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_status, 0);
  ASSERT_EQ(run.screens.size(), refused ? 5u : 4u) << screen_dump(run.screens.back());
  // The last screen is the menu, so the one before it holds the answer: [2] for an accepted line,
  // [3] for a refused one.
  const auto& s = run.screens[run.screens.size() - 2];
  const std::string expected = refused ? "6 と 9 の 最大公約数は 3" : c.answer;
  bool found = false;
  // The row of the answer is not fixed: the echoed spaces of a long line run over several rows and
  // push it down, while after a refusal it follows a short entry.
  for (int row = 1; row <= 25; ++row) found = found || row_text(s, row) == expected;
  EXPECT_TRUE(found) << screen_dump(s);
}

// Places the tail right after byte `length`. With "12" and "18\n", a length of 253 puts "18" in
// bytes 254 and 255, both kept; 254 keeps the "1" and drops the "8"; 255 drops both digits. A
// length below the size of the text would cut the text.
std::string padded(const std::string& text, std::size_t length, const std::string& tail) {
  std::string line = text;
  line.resize(length, ' ');
  return line + tail;
}

const char* const twelve_eighteen = "12 と 18 の 最大公約数は 6";

// The cut shows in the answer: "12 18" gives 6, "12 1" gives 1, and "12" alone is refused, which
// nullptr stands for. The 45 sevens after byte 255 must not join the entry as a number.
INSTANTIATE_TEST_SUITE_P(
    Lines, LongLine,
    testing::Values(
        long_line_case{"Fits254", padded("12 18", 254, "\n"), twelve_eighteen},
        long_line_case{"Exactly255", padded("12 18", 255, "\n"), twelve_eighteen},
        long_line_case{"Just256", padded("12 18", 256, "\n"), twelve_eighteen},
        long_line_case{"ThreeHundred", padded("12 18", 300, "\n"), twelve_eighteen},
        long_line_case{"DigitsBeyondByte255", padded("12 18", 255, std::string(45, '7') + "\n"),
                       twelve_eighteen},
        long_line_case{"SeventyThousand", padded("12 18", 70000, "\n"), twelve_eighteen},
        long_line_case{"SecondNumberEndsAtByte255", padded("12", 253, "18\n"), twelve_eighteen},
        long_line_case{"SecondNumberCutAtByte255", padded("12", 254, "18\n"),
                       "12 と 1 の 最大公約数は 1"},
        long_line_case{"SecondNumberAtByte256", padded("12", 255, "18\n"), nullptr},
        long_line_case{"SecondNumberFarBeyond", padded("12", 300, "18\n"), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongLine, TheFirst255BytesAreEchoedThenTheLineFeed) {
  // Only "12" and spaces are within the first 255 bytes, so the entry is refused and "6 9" answers
  // the question asked again.
  const auto run = run_sansu("3" + padded("12", 300, "18\n") + "6 9\n" "\x1b\x1b");
  ASSERT_EQ(run.screens.size(), 5u);
  // The prompt takes 22 columns, the 255 bytes kept run on to column 37 of
  // row 5; nothing of "18" is shown.
  const auto& s = run.screens[2];
  EXPECT_EQ(row_text(s, 2), prompt + "12") << screen_dump(s);
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(row_text(s, row), "") << screen_dump(s);
  // 22 and 255 make 277 columns, three full rows of 80 and 37 more. Counted from row 2 that ends
  // on row 5, and the line feed moves the cursor to the start of row 6.
  EXPECT_EQ(s.row, 6);
  EXPECT_EQ(s.column, 1);
}

// ---------------------------------------------------------------------------
// The repeat keys

struct repeat_case {
  const char* name;
  char exercise;
  // A string and not a char, so that + joins it to the input.
  const char* key;
};

void PrintTo(const repeat_case& c, std::ostream* os) { *os << c.name; }

class Repeat : public testing::TestWithParam<repeat_case> {};

TEST_P(Repeat, RunsTheSameExerciseAgain) {
  const auto& c = GetParam();
  // The key must be used up by the repeat: with the key "1" left in the input, the next entry
  // would read "16 9", whose greatest common divisor is 1 and not 3.
  const auto run = run_sansu(std::string(1, c.exercise) + "4 6\n" + c.key + "6 9\n" + "\x1b\x1b");
  ASSERT_EQ(run.screens.size(), 5u) << screen_dump(run.screens.back());
  const auto& s = run.screens[3];
  // The title tells a repeat from a menu choice: "3" pressed after exercise 2 must show exercise 2
  // again, not open exercise 3.
  EXPECT_EQ(row_text(s, 1), c.exercise == '3' ? gcd_title : lcm_title) << screen_dump(s);
  EXPECT_EQ(row_text(s, 3), c.exercise == '3' ? "6 と 9 の 最大公約数は 3" : "6 と 9 の 最小公倍数は 18");
  EXPECT_EQ(run.exit_status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Repeat,
    testing::Values(repeat_case{"GcdEnter", '3', "\r"}, repeat_case{"GcdLineFeed", '3', "\n"},
                    repeat_case{"GcdSpace", '3', " "}, repeat_case{"GcdDigit", '3', "1"},
                    // a digit repeats, even one that names another exercise
                    repeat_case{"LcmFive", '2', "5"}, repeat_case{"LcmThree", '2', "3"},
                    repeat_case{"LcmEnter", '2', "\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Repeat, OtherKeysGoBackToTheMenu) {
  // "x" has already led back to the menu, so a single Escape ends the program.
  const auto run = run_sansu("3" "4 6\n" "x" "\x1b");
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(row_text(run.screens[3], 1), "１）素　　　数") << screen_dump(run.screens[3]);
}

}  // namespace
