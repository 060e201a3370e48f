// The line entry's pieces, called in-process: the splitter, the text to
// number conversion, and the combined rules of exercises 6 and 7.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "entry/number_entry.h"
#include "fractions/mixed.h"

namespace {

using sansu::a1;
using sansu::a2;
using sansu::b1;
using sansu::b2;
using sansu::c1;
using sansu::c2;

// Both ends of the range the conversion must accept, reused by the rule tables as the largest and
// smallest entry numbers.
constexpr std::int32_t int32_max = 2147483647;
// 2147483648 does not fit a 32-bit int, so the lowest value is built by subtracting one from
// -2147483647, which keeps the whole expression in int.
constexpr std::int32_t int32_min = -2147483647 - 1;

// Puts text into the buffer the splitter reads. The function returns void because a gtest ASSERT
// needs that; a failed one leaves only this function, so the caller goes on with the old buffer
// contents.
void set_line(const std::string& text) {
  // Strictly less, because strcpy also writes the closing zero.
  ASSERT_LT(text.size(), sizeof sansu::input_line);
  // Clearing the whole buffer removes the zeros an earlier split wrote and the tail of a longer
  // earlier line, so each line starts from a known state.
  std::memset(sansu::input_line, 0, sizeof sansu::input_line);
  std::strcpy(sansu::input_line, text.c_str());
}

// Every token the splitter gives for the line, the first search from the
// start of the line and every later one where the last stopped.
std::vector<std::string> all_tokens(const std::string& line) {
  set_line(line);
  std::vector<std::string> tokens;
  // The true argument starts at the beginning of the buffer, false goes on from the position the
  // splitter keeps between calls. A null pointer ends the list.
  for (char* t = sansu::next_token(true); t != nullptr; t = sansu::next_token(false)) {
    // Tokens are pointers into input_line itself, not copies, so each must lie inside the buffer.
    EXPECT_GE(t, sansu::input_line);
    EXPECT_LT(t, sansu::input_line + sansu::input_line_size);
    // Copies the characters up to the token's closing zero, so the list stays valid when the
    // buffer is filled again.
    tokens.emplace_back(t);
    if (tokens.size() > 200) break;  // a splitter that never ends
  }
  return tokens;
}

// ---------------------------------------------------------------------------
// The splitter

struct split_case {
  const char* name;
  std::string line;
  // The exact tokens in order; a line feed is part of the token it touches and is expected here
  // too.
  std::vector<std::string> tokens;
};

// gtest finds this by argument-dependent lookup and prints the case name in messages instead of
// the bytes of the struct.
void PrintTo(const split_case& c, std::ostream* os) { *os << c.name; }

// The table cases run under the name Lines/Splitter. The plain TEST cases also called Splitter do
// not use this fixture, so a test filter must name both forms to run them all.
class Splitter : public testing::TestWithParam<split_case> {};

TEST_P(Splitter, GivesTheTokensInOrder) {
  EXPECT_EQ(all_tokens(GetParam().line), GetParam().tokens);
}

// Only the space character separates tokens, and a run of spaces yields no empty token. "12 \n"
// therefore gives "12" and then "\n" alone, while "12\t34\n" stays one token. The longest line
// here has 100 + 1 + 100 + 1 + 50 = 252 bytes. The last argument makes the test names from the
// case names, which must be unique and hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Lines, Splitter,
    testing::Values(
        split_case{"TwoNumbers", "12 34\n", {"12", "34\n"}},
        split_case{"SpacesBeforeBetweenAndAfter", "   12    34   \n", {"12", "34", "\n"}},
        split_case{"TrailingSpaceLeavesTheLineFeedToken", "12 \n", {"12", "\n"}},
        split_case{"TabBelongsToTheToken", "12\t34\n", {"12\t34\n"}},
        split_case{"TabAfterASpace", "12 \t34\n", {"12", "\t34\n"}},
        split_case{"ThreeNumbers", "12 34 56\n", {"12", "34", "56\n"}},
        split_case{"NoLineFeed", "12 34", {"12", "34"}},
        split_case{"EmptyLineIsTheLineFeedAlone", "\n", {"\n"}},
        split_case{"NothingAtAll", "", {}},
        split_case{"OnlySpaces", "     ", {}},
        split_case{"OnlySpacesThenLineFeed", "     \n", {"\n"}},
        split_case{"OtherWhiteSpaceIsText", "\r\v\f 1", {"\r\v\f", "1"}},
        split_case{"SignsAndLetters", "+12 -3 abc34 ", {"+12", "-3", "abc34"}},
        // Shift-JIS bytes (a full-width 1, an ideographic space) are text.
        split_case{"FullWidthIsText", "\x82\x50\x81\x40\x82\x51 9", {"\x82\x50\x81\x40\x82\x51", "9"}},
        split_case{"LongLine",
                   std::string(100, ' ') + "7" + std::string(100, ' ') + "8" + std::string(50, ' '),
                   {"7", "8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes of the line: "12" at 0 and 1, spaces at 2 and 3, "34" at 4 and 5, a space at 6, the line
// feed at 7. The cuts must fall on 2 and 6.
TEST(Splitter, WritesAZeroOverTheOneSpaceBehindEachToken) {
  set_line("12  34 \n");
  char* first = sansu::next_token(true);
  EXPECT_EQ(first, sansu::input_line);
  EXPECT_EQ(sansu::input_line[2], '\0');
  EXPECT_EQ(sansu::input_line[3], ' ') << "only the first space behind is cut";
  char* second = sansu::next_token(false);
  // The space left at 3 is skipped by the next search, so the token starts at 4 and not with a
  // space.
  EXPECT_EQ(second, sansu::input_line + 4);
  EXPECT_EQ(sansu::input_line[6], '\0');
  EXPECT_EQ(sansu::input_line[7], '\n');
  EXPECT_STREQ(sansu::next_token(false), "\n");
  EXPECT_EQ(sansu::next_token(false), nullptr);
}

// Callers may ask again after a null pointer: the saved position stays at the closing zero instead
// of running on into the rest of the buffer.
TEST(Splitter, AtTheEndOfTheTextKeepsFindingNothing) {
  set_line("5");
  EXPECT_STREQ(sansu::next_token(true), "5");
  EXPECT_EQ(sansu::next_token(false), nullptr);
  EXPECT_EQ(sansu::next_token(false), nullptr);
  EXPECT_EQ(sansu::input_line[1], '\0');
}

TEST(Splitter, RestartOnALineAlreadySplitFindsOnlyItsFirstToken) {
  // A line read again without new text still holds the zero written behind
  // its first token: a second search from the start stops there.
  set_line("12 34\n");
  // The results are dropped; the calls are made for their effects. The first cuts the line at
  // index 2, the second moves the saved position behind "34\n", so the restart below has to bring
  // it back.
  sansu::next_token(true);
  sansu::next_token(false);
  EXPECT_STREQ(sansu::next_token(true), "12");
  EXPECT_EQ(sansu::next_token(false), nullptr);
}

TEST(Splitter, RestartBeginsAgainAtTheStartOfANewLine) {
  set_line("1 2 3\n");
  EXPECT_STREQ(sansu::next_token(true), "1");
  // The saved position still points into the old line here. Only the true argument of the next
  // call sends the search back to the first byte.
  set_line("40 50\n");
  EXPECT_STREQ(sansu::next_token(true), "40");
  EXPECT_STREQ(sansu::next_token(false), "50\n");
}

// The digit sits at index 254 and the closing zero at 255, so the buffer needs at least 256 bytes
// or set_line fails its assertion.
TEST(Splitter, A255ByteLineIsSplitToItsLastByte) {
  std::string line(254, ' ');
  line += '9';
  set_line(line);
  EXPECT_STREQ(sansu::next_token(true), "9");
  EXPECT_EQ(sansu::next_token(false), nullptr);
}

// ---------------------------------------------------------------------------
// Text to number

struct number_case {
  const char* name;
  std::string text;
  std::optional<std::int32_t> value;  // none: beyond the signed 32-bit range
};

void PrintTo(const number_case& c, std::ostream* os) { *os << c.name; }

class TextToNumber : public testing::TestWithParam<number_case> {};

TEST_P(TextToNumber, GivesTheValueOrRefusesIt) {
  // No case in the table expects 12345, so finding it afterwards shows that the conversion wrote
  // nothing.
  std::int32_t value = 12345;
  const bool read = sansu::text_to_number(GetParam().text.c_str(), value);
  EXPECT_EQ(read, GetParam().value.has_value());
  // A refused number leaves the value as it was.
  EXPECT_EQ(value, GetParam().value.value_or(12345));
}

// White space, one optional sign, then digits up to the first other byte. Text without digits
// counts as 0 and is accepted, so the return value does not tell a missing number from a typed
// zero; only a value out of range is refused. The wrapped values show why: cut to 32 bits,
// 4294967302 would pass as 6 and 4294967295 as -1. The limits differ by sign, as 2147483648 is
// accepted only with a minus.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumber,
    testing::Values(
        number_case{"Digits", "12", 12},
        number_case{"LeadingZeros", "007", 7},
        number_case{"Zero", "0", 0},
        number_case{"PlusSign", "+12", 12},
        number_case{"MinusSign", "-12", -12},
        number_case{"MinusZero", "-0", 0},
        number_case{"LineFeedAfterTheDigits", "34\n", 34},
        number_case{"EveryWhiteSpaceBefore", "\t\n\v\f\r 12", 12},
        number_case{"WhiteSpaceThenSign", " \t-5", -5},
        // 8 and 14 lie just outside the white space 9 to 13.
        number_case{"BackspaceIsNotWhiteSpace", "\b12", 0},
        number_case{"ShiftOutIsNotWhiteSpace", "\x0e" "12", 0},
        number_case{"LettersAfterDigits", "12abc", 12},
        number_case{"DigitsAfterLetters", "abc34", 0},
        number_case{"SpaceInsideTheNumber", "12 34", 12},
        number_case{"TabInsideTheNumber", "12\t34", 12},
        number_case{"SignOnly", "-", 0},
        number_case{"TwoSigns", "+-5", 0},
        number_case{"SpaceAfterTheSign", "- 5", 0},
        number_case{"HexIsNotRead", "0x1F", 0},
        number_case{"Empty", "", 0},
        number_case{"LineFeedAlone", "\n", 0},
        number_case{"FullWidthDigitsUtf8", "１２", 0},
        number_case{"FullWidthDigitsShiftJis", "\x82\x50\x82\x51", 0},
        number_case{"FullWidthMinusShiftJis", "\x81\x7c" "5", 0},
        number_case{"Largest", "2147483647", int32_max},
        number_case{"Smallest", "-2147483648", int32_min},
        number_case{"LargestWithLettersBehind", "2147483647abc", int32_max},
        number_case{"SmallestWithLeadingZeros", "-0002147483648", int32_min},
        number_case{"OnePastTheLargestIsRefused", "2147483648", std::nullopt},
        number_case{"OnePastTheLargestWithAPlusIsRefused", "+2147483648", std::nullopt},
        number_case{"OnePastTheSmallestIsRefused", "-2147483649", std::nullopt},
        number_case{"AllOnesIsRefused", "4294967295", std::nullopt},
        number_case{"TwoToThe32PlusSixIsRefused", "4294967302", std::nullopt},
        number_case{"TenDigitsWithLettersBehindAreRefused", "9999999999x", std::nullopt},
        number_case{"TwentyDigitsAreRefused", "99999999999999999999", std::nullopt},
        number_case{"TwoHundredDigitsAreRefused", std::string(200, '9'), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The range check must go by value and not by the count of digits: 1002 characters still make 42.
TEST(TextToNumber, AThousandZerosThenADigit) {
  std::int32_t value = 0;
  EXPECT_TRUE(sansu::text_to_number((std::string(1000, '0') + "42").c_str(), value));
  EXPECT_EQ(value, 42);
}

// ---------------------------------------------------------------------------
// Combined rules of exercises 6 and 7, and the denominator fills

// a1 b1 c1 a2 b2 c2: the typed order.
using six = std::array<std::int32_t, 6>;

struct rule_case {
  const char* name;
  six entry;
  bool holds;
  // Compared only when holds is true; refused cases leave it as {}, which is six zeros.
  six after;  // the numbers once the rules held (the fills done)
};

void PrintTo(const rule_case& c, std::ostream* os) { *os << c.name; }

std::string show(const six& n) {
  std::string text;
  for (std::int32_t v : n) text += std::to_string(v) + " ";
  return text;
}

class AdditionRules : public testing::TestWithParam<rule_case> {};

TEST_P(AdditionRules, HoldOrNot) {
  const auto& c = GetParam();
  // The rules write the filled denominators into the array they are given, so they work on a copy
  // and the typed entry stays intact for the message.
  six n = c.entry;
  EXPECT_EQ(sansu::addition_rules_hold(n.data()), c.holds) << show(c.entry);
  // After a refusal the array is not compared, so nothing here fixes what it then contains.
  if (c.holds) {
    EXPECT_EQ(n, c.after) << show(n);
  }
}

constexpr std::int32_t M = int32_max;

// A zero denominator is refused only beside a numerator that is not zero: {1, 0, 1, ...} fails,
// but {3, 0, 0, 0, 4, 1} holds because the whole number 3 takes the other denominator, 4. Each
// operand must be above zero, and at least one numerator must be. The numbers have no upper limit
// here besides their type.
INSTANTIATE_TEST_SUITE_P(
    Entries, AdditionRules,
    testing::Values(
        rule_case{"TwoMixedNumbers", {1, 2, 1, 2, 3, 2}, true, {1, 2, 1, 2, 3, 2}},
        rule_case{"FractionsOnly", {0, 2, 1, 0, 3, 1}, true, {0, 2, 1, 0, 3, 1}},
        rule_case{"FirstIsZero", {0, 2, 0, 1, 3, 1}, false, {}},
        rule_case{"SecondIsZero", {1, 2, 1, 0, 3, 0}, false, {}},
        rule_case{"NoFractionAtAll", {1, 2, 0, 1, 3, 0}, false, {}},
        rule_case{"FirstDenominatorZero", {1, 0, 1, 1, 3, 1}, false, {}},
        rule_case{"SecondDenominatorZero", {1, 2, 1, 1, 0, 1}, false, {}},
        rule_case{"WholeFirstTakesTheSecondDenominator", {3, 0, 0, 0, 4, 1}, true, {3, 4, 0, 0, 4, 1}},
        rule_case{"WholeSecondTakesTheFirstDenominator", {0, 5, 2, 7, 0, 0}, true, {0, 5, 2, 7, 5, 0}},
        rule_case{"WholeFirstWithADenominatorTypedIsFilledToo", {3, 9, 0, 1, 4, 1}, true, {3, 4, 0, 1, 4, 1}},
        rule_case{"NegativeWholePart", {-1, 2, 1, 1, 3, 1}, false, {}},
        rule_case{"NegativeDenominator", {1, -2, 1, 1, 3, 1}, false, {}},
        rule_case{"NegativeLastNumeratorOnly", {1, 2, 1, 1, 3, -1}, false, {}},
        rule_case{"SmallestNumber", {1, 2, 1, int32_min, 3, 1}, false, {}},
        rule_case{"LargestEverywhere", {M, M, M, M, M, M}, true, {M, M, M, M, M, M}}),
    [](const auto& info) { return std::string(info.param.name); });

class SubtractionRules : public testing::TestWithParam<rule_case> {};

TEST_P(SubtractionRules, HoldOrNot) {
  const auto& c = GetParam();
  six n = c.entry;
  EXPECT_EQ(sansu::subtraction_rules_hold(n.data()), c.holds) << show(c.entry);
  if (c.holds) {
    EXPECT_EQ(n, c.after) << show(n);
  }
}

// The order test amounts to comparing (a1 * b1 + c1) * b2 with (a2 * b2 + c2) * b1, and equal
// values pass: 1 1/2 and 1 2/4 give 12 and 12. For {1, 0, 0, 1, 3, 2} the filled denominator 3
// gives 9 against 15, a refusal; with the typed 0 both sides would be 0 and it would pass. The
// negative cases have the larger number first, so the order test alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Entries, SubtractionRules,
    testing::Values(
        rule_case{"LargerMinusSmaller", {3, 4, 1, 1, 4, 3}, true, {3, 4, 1, 1, 4, 3}},
        rule_case{"WholePartsDecideFirst", {1, 2, 1, 2, 3, 1}, false, {}},
        rule_case{"SameWholePartLargerFraction", {1, 4, 3, 1, 4, 1}, true, {1, 4, 3, 1, 4, 1}},
        rule_case{"SameWholePartSmallerFraction", {1, 4, 1, 1, 4, 3}, false, {}},
        rule_case{"EqualValuesGiveZero", {1, 2, 1, 1, 4, 2}, true, {1, 2, 1, 1, 4, 2}},
        rule_case{"NothingTakenAway", {2, 3, 1, 0, 5, 0}, false, {}},
        rule_case{"NoFractionAtAll", {2, 3, 0, 1, 5, 0}, false, {}},
        rule_case{"FirstDenominatorZero", {2, 0, 1, 1, 5, 1}, false, {}},
        rule_case{"SecondDenominatorZero", {2, 3, 1, 1, 0, 1}, false, {}},
        rule_case{"FirstIsZeroMinusAFraction", {0, 2, 1, 0, 3, 1}, true, {0, 2, 1, 0, 3, 1}},
        // The order test takes the filled denominator: 1 is less than 1 2/3.
        rule_case{"OrderTestUsesTheFilledDenominator", {1, 0, 0, 1, 3, 2}, false, {}},
        rule_case{"WholeMinusFraction", {1, 0, 0, 0, 3, 2}, true, {1, 3, 0, 0, 3, 2}},
        rule_case{"FractionMinusWhole", {2, 5, 1, 1, 0, 0}, true, {2, 5, 1, 1, 5, 0}},
        rule_case{"NegativeWholePart", {-1, 2, 1, -2, 3, 1}, false, {}},
        rule_case{"NegativeNumerator", {2, 3, -1, 1, 5, 1}, false, {}},
        // Products of the largest numbers pass 64 bits: the test must still
        // be exact.
        rule_case{"LargestEverywhere", {M, M, M, M, M, M}, true, {M, M, M, M, M, M}},
        rule_case{"LargestButTheFirstNumeratorOneLess", {M, M, M - 1, M, M, M}, false, {}},
        rule_case{"LargestButTheLastNumeratorOneLess", {M, M, M, M, M, M - 1}, true,
                  {M, M, M, M, M, M - 1}},
        rule_case{"LargestWithDenominatorsOneApart", {M, M - 1, M - 2, M, M, M - 3}, true,
                  {M, M - 1, M - 2, M, M, M - 3}},
        // 5 1/M is less than 5 1/(M-1): the two products, near 2.3e19, differ by 1.
        rule_case{"LargestDenominatorsTinyNumerators", {5, M, 1, 5, M - 1, 1}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct fill_case {
  const char* name;
  six entry;
  six after;
};

void PrintTo(const fill_case& c, std::ostream* os) { *os << c.name; }

class FillDenominators : public testing::TestWithParam<fill_case> {};

// Calls the fill by itself, without the rules, so it also covers entries they refuse, such as two
// whole numbers.
TEST_P(FillDenominators, AWholeNumberTakesTheOtherDenominator) {
  six n = GetParam().entry;
  sansu::fill_denominators(n.data());
  EXPECT_EQ(n, GetParam().after) << show(n);
}

// A numerator of zero triggers the fill, whatever denominator was typed: in FirstWhole the 2 gives
// way to 3. The order matters for BothWhole, where b1 becomes 3 and b2 then takes that 3; filling
// the second one first would leave 2 in both.
INSTANTIATE_TEST_SUITE_P(
    Entries, FillDenominators,
    testing::Values(fill_case{"BothFractions", {1, 2, 1, 1, 3, 1}, {1, 2, 1, 1, 3, 1}},
                    fill_case{"FirstWhole", {1, 2, 0, 1, 3, 1}, {1, 3, 0, 1, 3, 1}},
                    fill_case{"SecondWhole", {1, 2, 1, 1, 3, 0}, {1, 2, 1, 1, 2, 0}},
                    // The second fill sees the first one's result.
                    fill_case{"BothWhole", {1, 2, 0, 1, 3, 0}, {1, 3, 0, 1, 3, 0}},
                    fill_case{"ZeroDenominatorFilled", {4, 0, 0, 0, 7, 2}, {4, 7, 0, 0, 7, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
