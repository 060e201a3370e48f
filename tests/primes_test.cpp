// The prime listing and its paging, checked against a sieve.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "hosts/memory/memory_host.h"
#include "tests/harness.h"
#include "whole/primes.h"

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

// "つづき＞" and "＞" in code page 932.
constexpr std::string_view pause_bytes = "\202\302\202\303\202\253\201\204";
constexpr std::string_view prompt_bytes = "\201\204";

// The bytes of a listing that starts below the title and the prompt and
// goes on at every pause: 210 fields on the first screen, 230 on each later
// one, each screen after a pause cleared; a line feed at the end.
std::string listing_bytes(const std::vector<long>& primes) {
  std::string bytes;
  char field[16];
  for (std::size_t i = 0; i < primes.size(); ++i) {
    if (i >= 210 && (i - 210) % 230 == 0) {
      bytes += pause_bytes;
      bytes += "\x1b[2J";
    }
    std::snprintf(field, sizeof field, "%8ld", primes[i]);
    bytes += field;
  }
  return bytes + "\n";
}

// Where two byte strings first differ, with the bytes around it.
std::string first_difference(std::string_view got, std::string_view expected) {
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  if (at == got.size() && at == expected.size()) return "";
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at byte " + std::to_string(at) + " of " + std::to_string(got.size()) +
         " (expected " + std::to_string(expected.size()) + ")\n got: " +
         std::string(got.substr(from, 80)) + "\nwant: " + std::string(expected.substr(from, 80));
}

TEST(Primes, EveryPrimeUpTo10MillionThroughEveryPause) {
  const auto all = sieve(10000000);
  ASSERT_EQ(all.size(), 664579u);
  const std::size_t pauses = (all.size() - 210 + 229) / 230;  // 2889
  const auto run = run_sansu("1" "10000000\n" + std::string(pauses, ' ') + "\x1b\x1b",
                             std::chrono::seconds(60));
  ASSERT_EQ(run.exit_status, 0);
  const std::string echo = "10000000\n";
  const std::size_t start = run.output.find(echo);
  ASSERT_NE(start, std::string::npos);
  const std::string_view listing =
      std::string_view(run.output).substr(start + echo.size());
  const std::string expected = listing_bytes(all);
  ASSERT_GE(listing.size(), expected.size() + prompt_bytes.size());
  EXPECT_EQ(first_difference(listing.substr(0, expected.size()), expected), "");
  EXPECT_EQ(listing.substr(expected.size(), prompt_bytes.size()), prompt_bytes);
  // The screens, as the model shows them: every one full, the pause below it.
  ASSERT_EQ(run.screens.size(), 3 + pauses + 1);  // menu, title, the listing's screens, the menu
  for (std::size_t i = 2; i < 2 + pauses; ++i) {
    ASSERT_EQ(row_text(run.screens[i], 24), "つづき＞") << "screen " << i - 1 << "\n"
                                                       << screen_dump(run.screens[i]);
  }
}

// ---------------------------------------------------------------------------
// Screens at any depth, listed in-process from their first primes. From
// 10000019 on the fields are wider: 10 columns for eight and nine digits,
// eight to a row, and 11 for ten digits, seven to a row, the last three
// columns blank. A field that would not fit in the rest of its row starts
// the next one. The pause comes once the cursor stands beyond column 73 on
// row 23 or below.

constexpr long largest = 2147483647;

// The primes from `low` on, at most `count` of them and none beyond
// 2147483647, by division with the primes that a sieve up to 46340 gives.
std::vector<long> primes_from(long low, std::size_t count) {
  static const auto divisors = sieve(46340);
  std::vector<long> primes;
  for (long n = low < 2 ? 2 : low; n <= largest && primes.size() < count; ++n) {
    bool prime = true;
    for (const long d : divisors) {
      if (d * d > n) break;
      if (n % d == 0) {
        prime = false;
        break;
      }
    }
    if (prime) primes.push_back(n);
  }
  return primes;
}

// The last `count` primes up to 2147483647.
std::vector<long> last_primes(std::size_t count) {
  auto primes = primes_from(largest - 30 * static_cast<long>(count) - 100, 100000);
  primes.erase(primes.begin(), primes.end() - static_cast<long>(count));
  return primes;
}

// What a cleared screen shows of a listing of these primes: the fields one
// after another from row 1, column 1, each row of 80 columns going on in
// the next, up to the pause; and how many fields that is.
struct screen_text {
  std::string fields;
  std::size_t shown;
  bool pauses;
};

screen_text expected_screen(const std::vector<long>& primes) {
  std::string text;
  char field[16];
  for (std::size_t i = 0; i < primes.size(); ++i) {
    const long n = primes[i];
    const int width = n < 10000000 ? 8 : n < 1000000000 ? 10 : 11;
    std::snprintf(field, sizeof field, "%*ld", width, n);
    const std::size_t used = text.size() % 80;  // of the row the next field goes on
    if (used > 0 && used + static_cast<std::size_t>(width) > 80) text.append(80 - used, ' ');
    const std::size_t written = text.size();
    const std::size_t row = written == 0 ? 1 : (written - 1) / 80 + 1;
    const std::size_t column = written == 0 ? 1 : (written % 80 == 0 ? 80 : written % 80 + 1);
    if (column > 73 && row > 22) return {text, i, true};
    text += field;
  }
  return {text, primes.size(), false};
}

// The listing from `first` to 2147483647 on a cleared screen, the keys
// answering its pauses; the screen when it returns or waits for a key that
// is not there.
std::int32_t listing_first = 0;

void listing_from_first() {
  sansu::clear_screen();
  sansu::list_primes_from(listing_first, largest);
}

const sansu::screen_state& listing_from(long first, const std::string& keys) {
  sansu::console_reset();
  listing_first = static_cast<std::int32_t>(first);
  sansu::memory_run(listing_from_first, keys.data(), keys.size());
  return sansu::screen;
}

std::string rows_text(const sansu::screen_state& s, int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row) text += cells_text(s, row, 1, 80);
  return text;
}

struct depth_case {
  const char* name;
  long first;  // 0: counted back from the end
  std::size_t from_the_end;
  // Counted apart from the rule above: 23 rows of eight fields for eight
  // and nine digits, of seven for ten; where the widths meet, the row of
  // the narrower ones ends early.
  std::size_t fields_on_screen;
};

class ScreenAtDepth : public testing::TestWithParam<depth_case> {};

TEST_P(ScreenAtDepth, ShowsTheNextPrimesUpToThePauseOrTheEnd) {
  const depth_case& c = GetParam();
  const auto primes = c.first != 0 ? primes_from(c.first, 400) : last_primes(c.from_the_end);
  const screen_text expected = expected_screen(primes);
  ASSERT_EQ(expected.shown, c.fields_on_screen);
  const auto& s = listing_from(primes.front(), "");
  const std::string shown = rows_text(s, 1, 25);
  ASSERT_EQ(shown.substr(0, expected.fields.size()), expected.fields) << screen_dump(s);
  // After the fields only the pause, which may leave the last column blank
  // when a full-width character does not fit there.
  std::string rest = shown.substr(expected.fields.size());
  std::erase(rest, ' ');
  if (expected.pauses) {
    EXPECT_EQ(rest, "つづき＞") << screen_dump(s);
  } else {
    EXPECT_EQ(rest, "") << screen_dump(s);  // the line feed, nothing more
    EXPECT_EQ(s.column, 1);
    EXPECT_EQ(primes.back(), largest);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, ScreenAtDepth,
    // From 9999000: 53 of seven digits, five rows and three more; five of
    // eight digits fit behind them, then 17 rows of eight: 194.
    testing::Values(depth_case{"SevenToEightDigits", 9999000, 0, 194},
                    depth_case{"EightToNineDigits", 99999000, 0, 184},
                    // From 999998000: 99 of nine digits, twelve rows and three more;
                    // four of ten digits fit behind them, then ten rows of seven: 173.
                    depth_case{"NineToTenDigits", 999998000, 0, 173},
                    depth_case{"LongBeforeTheEnd", 2147000000, 0, 161},
                    depth_case{"TwoScreensFromTheEnd", 0, 323, 161},
                    depth_case{"OneMoreThanAScreenFromTheEnd", 0, 162, 161},
                    depth_case{"AScreenFromTheEnd", 0, 161, 161},
                    depth_case{"FiveFromTheEnd", 0, 5, 5},
                    depth_case{"TheLastPrimeAlone", 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Screen after screen from deep starts, so that the sieve goes on from
// window to window for a long way, with primes longer than a window striking:
// a start among 8-digit numbers, eight to a row, 184 to a screen, and one
// among 10-digit numbers, seven to a row, 161 to a screen.
TEST(PrimesAtDepth, ScreenAfterScreenHoldsTheNextPrimes) {
  struct start_case {
    long low;
    std::size_t per_screen;
    int screens;
  };
  for (const auto& [low, per_screen, screens] :
       {start_case{20000000, 184, 40}, start_case{2000000000, 161, 60}}) {
    const auto primes = primes_from(low, per_screen * static_cast<std::size_t>(screens) + 1);
    for (int k = 0; k < screens; ++k) {
      sansu::memory.listing_pauses_left = k;  // the keys end at the pause of screen k + 1
      const auto& s = listing_from(primes.front(), std::string(static_cast<std::size_t>(k), ' '));
      const auto from = primes.begin() + static_cast<long>(per_screen) * k;
      const screen_text expected =
          expected_screen(std::vector<long>(from, from + static_cast<long>(per_screen) + 1));
      ASSERT_EQ(expected.shown, per_screen);
      ASSERT_EQ(rows_text(s, 1, 23), expected.fields) << "screen " << k + 1 << " from " << low
                                                      << "\n" << screen_dump(s);
      ASSERT_EQ(row_text(s, 24), "つづき＞");
    }
  }
  sansu::memory.listing_pauses_left = -1;
}

// Ten-digit fields of 11 columns fill a row with seven: a screen holds 161
// of them.
TEST(PrimesAtTheTop, TheLastPauseComesBefore2147483647) {
  const auto primes = last_primes(162);
  const auto& paused = listing_from(primes.front(), "");
  EXPECT_EQ(row_text(paused, 23).substr(66), " 2147483629");
  EXPECT_EQ(row_text(paused, 24), "つづき＞");

  const auto& escaped = listing_from(primes.front(), "\x1b");
  EXPECT_EQ(row_text(escaped, 24), "つづき＞");
  EXPECT_EQ(row_text(escaped, 25), "") << screen_dump(escaped);
  EXPECT_EQ(escaped.row, 25);  // the line feed after the Escape; 2147483647 never shown
  EXPECT_EQ(escaped.column, 1);

  const auto& went_on = listing_from(primes.front(), " ");
  EXPECT_EQ(row_text(went_on, 1), " 2147483647") << screen_dump(went_on);
  EXPECT_EQ(row_text(went_on, 2), "");
  EXPECT_EQ(went_on.row, 2);
  EXPECT_EQ(went_on.column, 1);
}

TEST(Primes, ALimitBeyondTheSigned32BitRangeAsksAgain) {
  const auto run = run_sansu("1" "4294967307\n" "11\n");  // 2^32 + 11 once wrapped to 11
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(row_text(run.screens[2], 2), "いくつまで　？　4294967307");
  EXPECT_EQ(row_text(run.screens[2], 3), "") << screen_dump(run.screens[2]);
  EXPECT_EQ(fields(run.screens.back(), 3, 3), sieve(11));
}

}  // namespace
