// The prime listing and its paging, checked against a sieve.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using sansu_test::cells_text;
using sansu_test::row_text;
using sansu_test::run_sansu;
using sansu_test::screen_dump;

std::vector<long> sieve(long limit) {
  std::vector<bool> composite(static_cast<std::size_t>(limit + 1));
  std::vector<long> primes;
  for (long n = 2; n <= limit; ++n) {
    if (composite[n]) continue;
    primes.push_back(n);
    for (long m = n * n; m <= limit; m += n) composite[m] = true;
  }
  return primes;
}

// The numbers on the rows from `first` to `last`, each in its 8-column field.
std::vector<long> fields(const sansu::screen_state& s, int first, int last) {
  std::vector<long> numbers;
  for (int row = first; row <= last; ++row) {
    for (int field = 0; field < 10; ++field) {
      const std::string text = cells_text(s, row, field * 8 + 1, field * 8 + 8);
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      EXPECT_EQ(text.find_last_not_of(' '), 7u) << "not right-aligned: row " << row;
      numbers.push_back(std::stol(text));
    }
  }
  return numbers;
}

TEST(Primes, LimitTwoGivesOneFieldThenThePrompt) {
  const auto run = run_sansu("1" "2\n");
  const auto& s = run.screens.back();
  EXPECT_EQ(row_text(s, 1), "１）素　　　数");
  EXPECT_EQ(row_text(s, 2), "いくつまで　？　2");
  EXPECT_EQ(row_text(s, 3), "       2");
  EXPECT_EQ(row_text(s, 4), "＞") << screen_dump(s);
}

struct listing_case {
  long limit;
  int last_row;  // of the listing, on the first screen
};

class ShortListing : public testing::TestWithParam<listing_case> {};

TEST_P(ShortListing, FitsOneScreenTenToARow) {
  const long limit = GetParam().limit;
  const auto run = run_sansu("1" + std::to_string(limit) + "\n");
  ASSERT_EQ(run.screens.size(), 3u) << "no pause expected";
  const auto& s = run.screens.back();
  EXPECT_EQ(fields(s, 3, GetParam().last_row), sieve(limit)) << screen_dump(s);
  EXPECT_EQ(row_text(s, GetParam().last_row + 1), "＞") << screen_dump(s);
}

INSTANTIATE_TEST_SUITE_P(Limits, ShortListing,
                         testing::Values(listing_case{10, 3}, listing_case{11, 3},
                                         listing_case{29, 3}, listing_case{31, 4},
                                         listing_case{1000, 19}, listing_case{1291, 23}),
                         [](const auto& info) { return "Limit" + std::to_string(info.param.limit); });

TEST(Primes, FullRowGoesOnInTheNextRowWithoutALineFeedOfItsOwn) {
  const auto run = run_sansu("1" "31\n");
  const auto& s = run.screens.back();
  EXPECT_EQ(row_text(s, 3), "       2       3       5       7      11      13      17      19      23      29");
  EXPECT_EQ(row_text(s, 4), "      31");
}

TEST(Primes, TwoThousandPausesBefore1297AndGoesOnOnAClearedScreen) {
  const auto run = run_sansu("1" "2000\n" " ");
  ASSERT_EQ(run.screens.size(), 4u);
  const auto& first = run.screens[2];
  const auto& second = run.screens[3];
  const auto all = sieve(2000);
  const std::vector<long> first_part(all.begin(), all.begin() + 210);
  const std::vector<long> second_part(all.begin() + 210, all.end());
  EXPECT_EQ(fields(first, 3, 23), first_part) << screen_dump(first);
  EXPECT_EQ(first_part.back(), 1291);
  EXPECT_EQ(row_text(first, 24), "つづき＞");
  EXPECT_EQ(fields(second, 1, 10), second_part) << screen_dump(second);
  EXPECT_EQ(second_part.size(), 93u);
  EXPECT_EQ(cells_text(second, 1, 1, 8), "    1297");
  EXPECT_EQ(row_text(second, 11), "＞") << screen_dump(second);
}

TEST(Primes, LaterScreensHold230Primes) {
  const auto run = run_sansu("1" "5000\n" "  ");
  ASSERT_EQ(run.screens.size(), 5u);
  const auto all = sieve(5000);
  EXPECT_EQ(fields(run.screens[3], 1, 23),
            std::vector<long>(all.begin() + 210, all.begin() + 440));
  EXPECT_EQ(row_text(run.screens[3], 24), "つづき＞");
  EXPECT_EQ(fields(run.screens[4], 1, 23), std::vector<long>(all.begin() + 440, all.end()));
}

TEST(Primes, EscapeAtThePauseStopsTheListing) {
  const auto run = run_sansu("1" "100000\n" "\x1b");
  ASSERT_EQ(run.screens.size(), 3u);
  const auto& s = run.screens.back();
  EXPECT_EQ(row_text(s, 24), "つづき＞");
  EXPECT_EQ(row_text(s, 25), "＞") << screen_dump(s);
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.column, 3);
}

TEST(Primes, TheLargestLimitListsItsFirstScreen) {
  const auto run = run_sansu("1" "2147483647\n" "\x1b" "\x1b\x1b");
  ASSERT_EQ(run.screens.size(), 4u);
  const auto all = sieve(1291);
  EXPECT_EQ(fields(run.screens[2], 3, 23), all);
  EXPECT_EQ(run.exit_status, 0);
}

TEST(Primes, RefusedLimitsAskAgainWithoutAMessage) {
  const auto run = run_sansu("1" "1\n" "0\n" "-7\n" "abc\n" "+\n" "4294967297\n" "7\n");
  // One screen per refused entry, then the listing.
  ASSERT_EQ(run.screens.size(), 9u);
  for (std::size_t i = 2; i <= 7; ++i) {
    EXPECT_EQ(row_text(run.screens[i], 1), "１）素　　　数");
    EXPECT_EQ(row_text(run.screens[i], 4), "") << screen_dump(run.screens[i]);
  }
  EXPECT_EQ(row_text(run.screens[8], 3), "       2       3       5       7");
}

TEST(Primes, AnEmptyLineMovesDownAndTheEntryGoesOn) {
  const auto run = run_sansu("1" "\n  \n" "12\n");
  ASSERT_EQ(run.screens.size(), 3u);
  const auto& s = run.screens.back();
  EXPECT_EQ(row_text(s, 2), "いくつまで　？　");
  EXPECT_EQ(row_text(s, 3), "");  // the typed blanks are echoed, then the line feed
  EXPECT_EQ(row_text(s, 4), "12");
  EXPECT_EQ(row_text(s, 5), "       2       3       5       7      11") << screen_dump(s);
}

TEST(Primes, TextAfterTheNumberIsIgnored) {
  const auto run = run_sansu("1" "  +10 and more\n" "\r" "3\n");
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(row_text(run.screens[2], 3), "       2       3       5       7");
  // The repeat key runs the listing again; the discarded text left nothing.
  EXPECT_EQ(row_text(run.screens[3], 3), "       2       3");
}

TEST(Primes, ANumberThatWrapsIsTakenModulo2To32) {
  const auto run = run_sansu("1" "4294967307\n");  // 2^32 + 11
  EXPECT_EQ(fields(run.screens.back(), 3, 3), sieve(11));
}

}  // namespace
