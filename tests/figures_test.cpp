// The number slots and the figure routines, drawn in-process onto the
// screen model and read back cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_parser.h"
#include "console/screen.h"
#include "figures/figures.h"
#include "tests/harness.h"

namespace {

using sansu::number_slot;
using sansu_test::cells_text;
using sansu_test::screen_dump;

// Six columns wide: a line character takes one column, while a full-width digit takes two.
// Counting the columns of an expected row needs both widths.
const std::string bar = "──────";
const std::string unwritten = "#";

std::string spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The bytes a slot holds for a decimal text: "０" to "９" are 0x82 0x4F to
// 0x82 0x58, "－" is 0x81 0x7C.
std::string wide_bytes(const std::string& decimal) {
  std::string bytes;
  for (char ch : decimal) {
    if (ch == '-') {
      bytes += "\x81\x7C";
    } else {
      bytes += '\x82';
      // The ten digits follow one another in the encoding, so the distance from '0' is enough: "7"
      // gives 0x4F + 7 = 0x56.
      bytes += static_cast<char>(0x4F + (ch - '0'));
    }
  }
  return bytes;
}

// Copies by length and does not stop at a terminator, so it can also show bytes that printing the
// slot would never reach.
std::string slot_bytes(const number_slot& slot, int cells) {
  return std::string(slot, slot + 2 * cells);
}

// A fresh screen with every cell of rows 1 to 24 written with "#", so that
// what a figure writes, blanks included, can be told from what it leaves.
void fresh_screen() {
  // Screen and parser are reset together, so that neither cells nor a mode left by the case before
  // can change how the next bytes are read.
  sansu::screen_reset();
  sansu::parser_reset();
  for (int row = 1; row <= 24; ++row) {
    sansu::put("\x1b[%d;1H", row);
    // Stops one column short of the 80, so that no row ends with a wrap pending. The last column
    // keeps its blank, and for this reason the tests read columns 1 to 79 only.
    sansu::put("%s", std::string(79, '#').c_str());
  }
  sansu::put("\x1b[1;1H");
}

// Fills a slot, or leaves it holding the empty text.
void fill(number_slot& slot, std::optional<std::int32_t> value) {
  if (value) {
    sansu::set_wide_number(slot, *value);
  } else {
    // Clears the whole slot, not just its first byte: the zero tests look at the second byte,
    // which would otherwise still hold part of the old number.
    std::memset(slot, 0, sizeof slot);
  }
}

// The order within each operand is whole part, denominator, numerator, as the figure routines take
// them: {1, 2, 1, 2, 3, 2} stands for 1 1/2 and 2 2/3. A missing value means an empty slot, which
// is not the same as zero.
struct operands {
  std::optional<std::int32_t> a1, b1, c1, a2, b2, c2;
};

// Writes all six shared slots, so no number of an earlier case survives into the next one. It has
// to run before draw_at, which passes these slots on.
void fill_all(const operands& o) {
  fill(sansu::A1, o.a1);
  fill(sansu::B1, o.b1);
  fill(sansu::C1, o.c1);
  fill(sansu::A2, o.a2);
  fill(sansu::B2, o.b2);
  fill(sansu::C2, o.c2);
}

// The origin lies just outside the figure, above and to the left: with column 20 and row 10 the
// figure takes rows 11 to 13 and starts in column 21.
void place(int col, int row) {
  sansu::origin_col = static_cast<std::int16_t>(col);
  sansu::origin_row = static_cast<std::int16_t>(row);
}

// Leaves the pending wrap and the graphic mode out of the comparison; a test that cares about the
// mode checks it separately.
bool same_cells(const sansu::screen_state& a, const sansu::screen_state& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.row == b.row &&
         a.column == b.column;
}

// ---- Slots ----

struct slot_case {
  std::int32_t value;
  const char* decimal;
  bool zero;
  bool nonzero;
};

// A minus sign counts as nonzero and so does a leading digit other than zero: "10" is judged by
// its "1", and the zero behind it plays no part.
TEST(Slots, HoldTheFullWidthTextAndTellZeroFromNonZero) {
  const slot_case cases[] = {
      {0, "0", true, false},           {10, "10", false, true},
      {7, "7", false, true},           {999999, "999999", false, true},
      {-5, "-5", false, true},         {-99999, "-99999", false, true},
      {123456, "123456", false, true}, {-1, "-1", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimal);
    number_slot slot;
    // Filled with a byte that is neither zero nor part of a digit, so that the two zero bytes
    // checked below must have been written by set_wide_number.
    std::memset(slot, 0x55, sizeof slot);
    sansu::set_wide_number(slot, c.value);
    const int length = static_cast<int>(std::strlen(c.decimal));
    EXPECT_EQ(slot_bytes(slot, length), wide_bytes(c.decimal));
    EXPECT_EQ(slot[2 * length], '\0');
    EXPECT_EQ(slot[2 * length + 1], '\0');
    EXPECT_STREQ(sansu::number_text, c.decimal);
    EXPECT_EQ(sansu::fill_length, length);
    // Both counters are left at the number of characters, not bytes: "-99999" gives 6 although its
    // slot text takes 12 bytes.
    EXPECT_EQ(sansu::fill_index, length);
    EXPECT_EQ(sansu::reads_as_zero(slot), c.zero);
    EXPECT_EQ(sansu::reads_as_nonzero(slot), c.nonzero);
  }
}

// 999999 fills bytes 0 to 11. Writing 5 then replaces bytes 0 and 1 and puts zeros in 2 and 3, so
// bytes 4 to 11 still hold four nines.
TEST(Slots, ShorterTextAfterALongerOneEndsRightBehindTheNewText) {
  number_slot slot;
  sansu::set_wide_number(slot, 999999);
  sansu::set_wide_number(slot, 5);
  EXPECT_EQ(slot_bytes(slot, 1), wide_bytes("5"));
  EXPECT_EQ(slot[2], '\0');
  EXPECT_EQ(slot[3], '\0');
  // The old cells stay behind the terminator and are never printed.
  EXPECT_EQ(std::string(slot + 4, slot + 12), wide_bytes("9999"));
  // Building the string from the pointer stops at the first zero byte, just as printing does, so
  // the old nines do not appear.
  EXPECT_EQ(std::string(slot), wide_bytes("5"));
  EXPECT_TRUE(sansu::reads_as_nonzero(slot));
}

TEST(Slots, TheEmptySlotReadsAsNeither) {
  number_slot slot;
  std::memset(slot, 0, sizeof slot);
  // The second byte is 0 here, below the 0x4F of the digit zero, so neither test holds. The figure
  // routines depend on this third answer, as the cases that draw nothing show.
  EXPECT_FALSE(sansu::reads_as_zero(slot));
  EXPECT_FALSE(sansu::reads_as_nonzero(slot));
  // The program's slots start out empty.
  EXPECT_EQ(sizeof sansu::A1, 14u);
  // Six characters and one zero byte. A slot needs 14 bytes for the same text: two for each
  // character and two zero bytes at the end.
  EXPECT_EQ(sizeof sansu::number_text, 7u);
}

// Zero means exactly 0x4F and nonzero means anything above it up to 0x7F. From 0x80 on a signed
// byte is negative, so 0x96 becomes -106 and fails both tests; comparing unsigned bytes would call
// it nonzero.
TEST(Slots, TheTestsReadTheSecondByteAsASignedByte) {
  struct byte_case {
    unsigned char trail;
    bool zero;
    bool nonzero;
  };
  const byte_case cases[] = {
      {0x4E, false, false}, {0x4F, true, false},  {0x50, false, true},
      {0x58, false, true},  {0x7C, false, true},  {0x7F, false, true},
      {0x80, false, false}, {0x96, false, false}, {0x00, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.trail));
    number_slot slot = {'\x82', static_cast<char>(c.trail)};
    EXPECT_EQ(sansu::reads_as_zero(slot), c.zero);
    EXPECT_EQ(sansu::reads_as_nonzero(slot), c.nonzero);
  }
}

TEST(Slots, ANumberTooLongForASlotGetsSixMarkersAndNothingIsOverrun) {
  // The limit is six characters with the sign included: 999999 and -99999 still fit, while 1000000
  // and -100000 need seven. The last value is written as a subtraction because 2147483648 is no
  // int literal.
  const std::int32_t too_long[] = {1000000, -100000, 2147483647, -2147483647 - 1};
  for (std::int32_t value : too_long) {
    SCOPED_TRACE(value);
    // The slot sits inside a larger buffer so that a write past it shows.
    char guarded[3 * sizeof(number_slot)];
    std::memset(guarded, 0x55, sizeof guarded);
    // The slot is the middle third, bytes 14 to 27, which leaves a full slot of 0x55 on each side
    // to be checked afterwards.
    auto& slot = *reinterpret_cast<number_slot*>(guarded + sizeof(number_slot));
    sansu::set_wide_number(slot, value);
    EXPECT_STREQ(sansu::number_text, "******");
    EXPECT_EQ(sansu::fill_length, 6);
    std::string markers;
    for (int i = 0; i < 6; ++i) markers += "\x81\x96";  // "＊"
    EXPECT_EQ(slot_bytes(slot, 6), markers);
    EXPECT_EQ(slot[12], '\0');
    EXPECT_EQ(slot[13], '\0');
    EXPECT_EQ(std::string(guarded, sizeof(number_slot)), std::string(14, '\x55'));
    EXPECT_EQ(std::string(guarded + 2 * sizeof(number_slot), sizeof(number_slot)),
              std::string(14, '\x55'));
    // The marker's second byte, 0x96, is negative as a signed byte, so an overlong number reads as
    // neither, just like an empty slot.
    EXPECT_FALSE(sansu::reads_as_zero(slot));
    EXPECT_FALSE(sansu::reads_as_nonzero(slot));
  }
}

// The argument is a column of the screen and not an offset from the origin: after the first call
// has moved the origin to 40, equals_step(20) still prints in columns 21 and 22. The new origin is
// the argument plus the two columns of the sign, so the next figure starts right behind it.
TEST(EqualsStep, PrintsTheSignOnTheMiddleRowAndMovesTheOriginOn) {
  fresh_screen();
  place(0, 10);
  sansu::equals_step(38);
  EXPECT_EQ(cells_text(sansu::screen, 12, 38, 41), "#＝#");
  EXPECT_EQ(sansu::origin_col, 40);
  EXPECT_EQ(sansu::origin_row, 10);
  sansu::equals_step(20);
  EXPECT_EQ(cells_text(sansu::screen, 12, 21, 22), "＝");
  EXPECT_EQ(sansu::origin_col, 22);
}

// ---- Single figures ----

struct fraction_case {
  const char* name;
  std::optional<std::int32_t> whole;
  std::int32_t denominator;
  std::int32_t numerator;
  std::string numerator_row;  // columns c + 1 to c + 14
  std::string middle_row;     // columns c + 1 to c + 13
  // Columns c + 1 to c + 14, like the numerator.
  std::string denominator_row;
};

// Numerator and denominator are set right-aligned in four columns that end at c + 11, and the bar
// runs from c + 7 to c + 12. The "#" at the end of each expected row shows where writing stops.
// The four columns are a minimum: 123 starts at c + 8 as well and runs on to c + 13. A whole part
// that is zero or empty becomes six blanks, which keeps the bar in place.
TEST(DrawFraction, DrawsNumeratorBarAndDenominatorWithTheWholePartWhenNotZero) {
  const std::string over_three = spaces(9) + "３#";
  const std::string over_four = spaces(9) + "４#";
  const fraction_case cases[] = {
      {"zero whole part", 0, 4, 3, over_three + "##", spaces(6) + bar + "#",
       over_four + "##"},
      {"whole part 2", 2, 4, 3, over_three + "##", "   ２ " + bar + "#", over_four + "##"},
      {"negative whole part", -3, 4, 3, over_three + "##", " －３ " + bar + "#",
       over_four + "##"},
      {"two-digit numbers", 12, 10, 11, spaces(7) + "１１###", " １２ " + bar + "#",
       spaces(7) + "１０###"},
      {"empty whole part", std::nullopt, 4, 3, over_three + "##", spaces(6) + bar + "#",
       over_four + "##"},
      {"three-digit numerator", 0, 4, 123, spaces(7) + "１２３#", spaces(6) + bar + "#",
       over_four + "##"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_screen();
    fill(sansu::A1, c.whole);
    sansu::set_wide_number(sansu::B1, c.denominator);
    sansu::set_wide_number(sansu::C1, c.numerator);
    place(20, 10);
    sansu::draw_fraction(sansu::A1, sansu::B1, sansu::C1);
    const auto& s = sansu::screen;
    EXPECT_EQ(cells_text(s, 11, 21, 34), c.numerator_row) << screen_dump(s);
    EXPECT_EQ(cells_text(s, 12, 21, 33), c.middle_row) << screen_dump(s);
    EXPECT_EQ(cells_text(s, 13, 21, 34), c.denominator_row) << screen_dump(s);
    // The rows just above and below must be untouched, and the cursor must end at the start of the
    // row below, four under the origin.
    EXPECT_EQ(cells_text(s, 10, 1, 79), std::string(79, '#'));
    EXPECT_EQ(cells_text(s, 14, 1, 79), std::string(79, '#'));
    EXPECT_EQ(s.row, 14);
    EXPECT_EQ(s.column, 1);
    // Were the graphic mode left on, text printed after the figure would be read as line
    // characters.
    EXPECT_FALSE(s.graphic_mode);
  }
}

TEST(DrawWhole, DrawsTheNumberOnTheMiddleRowOnly) {
  fresh_screen();
  sansu::set_wide_number(sansu::A1, 12);
  place(40, 10);
  sansu::draw_whole(sansu::A1);
  const auto& s = sansu::screen;
  // One blank and a field of four columns: from origin 40 the blank is in column 41 and "１２" in
  // columns 42 to 45.
  EXPECT_EQ(cells_text(s, 12, 40, 46), "# １２#") << screen_dump(s);
  EXPECT_EQ(cells_text(s, 11, 1, 79), std::string(79, '#'));
  EXPECT_EQ(cells_text(s, 13, 1, 79), std::string(79, '#'));
  EXPECT_EQ(s.row, 14);
  EXPECT_EQ(s.column, 1);

  fresh_screen();
  sansu::set_wide_number(sansu::A1, 3);
  // The origin is not set again, so this also shows that the first draw_whole left it where it
  // was. The reference s sees the new drawing because it refers to the one shared screen.
  sansu::draw_whole(sansu::A1);
  EXPECT_EQ(cells_text(s, 12, 41, 46), "   ３#");
}

// ---- Two-operand figures ----

using pair_routine = void (*)(const number_slot&, const number_slot&, const number_slot&,
                              const number_slot&, const number_slot&, const number_slot&);

// Plus and minus differ in the sign alone, so both run through the same cases and the sign is put
// into the expected text afterwards.
struct pair_kind {
  const char* name;
  pair_routine draw;
  const char* sign;
};

const pair_kind plain_pairs[] = {
    {"plus", sansu::draw_pair_plus, "＋"},
    {"minus", sansu::draw_pair_minus, "－"},
};
const pair_kind one_whole_pairs[] = {
    {"plus", sansu::draw_pair_one_whole_plus, "＋"},
    {"minus", sansu::draw_pair_one_whole_minus, "－"},
};

// Takes the operands from the shared slots, so the order is fresh_screen, fill_all, then this.
void draw_at(const pair_kind& kind, int col, int row) {
  place(col, row);
  kind.draw(sansu::A1, sansu::B1, sansu::C1, sansu::A2, sansu::B2, sansu::C2);
}

struct pair_case {
  const char* name;
  operands slots;
  // Columns c + 1 to c + 30 of the three rows; "%" stands for the operator.
  std::string top, middle, bottom;
};

// The placeholder is one character but the sign put in for it takes two columns, so count "%" as
// two when adding up a middle row. A text without a placeholder comes back unchanged.
std::string with_sign(std::string text, const char* sign) {
  const std::size_t at = text.find('%');
  if (at != std::string::npos) text.replace(at, 1, sign);
  return text;
}

// The second fraction repeats the layout of the first 17 columns further right: the bars start at
// c + 7 and c + 24, the numerators end at c + 11 and c + 28. A whole part of zero is replaced by
// blanks of the same width, so these columns hold in every case and only the middle row changes
// with it.
TEST(DrawPair, DrawsEveryCaseOfTheWholeParts) {
  const std::string top = spaces(9) + "１" + spaces(15) + "２##";
  const std::string bottom = spaces(9) + "２" + spaces(15) + "３##";
  const pair_case cases[] = {
      {"both whole parts", {1, 2, 1, 2, 3, 2}, top,
       "   １ " + bar + "  %    ２ " + bar + "#", bottom},
      {"first whole part only", {1, 2, 1, 0, 3, 2}, top,
       "   １ " + bar + "  %       " + bar + "#", bottom},
      {"second whole part only", {0, 2, 1, 2, 3, 2}, top,
       spaces(6) + bar + "  %    ２ " + bar + "#", bottom},
      {"no whole parts", {0, 2, 1, 0, 3, 2}, top, spaces(6) + bar + "  %       " + bar + "#",
       bottom},
      {"negative whole part", {-4, 2, 1, 0, 3, 2}, top,
       " －４ " + bar + "  %       " + bar + "#", bottom},
      {"two-digit numbers", {10, 12, 11, 20, 13, 14},
       spaces(7) + "１１" + spaces(13) + "１４##", " １０ " + bar + "  %  ２０ " + bar + "#",
       spaces(7) + "１２" + spaces(13) + "１３##"},
  };
  for (const auto& kind : plain_pairs) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
      fresh_screen();
      fill_all(c.slots);
      draw_at(kind, 6, 7);
      const auto& s = sansu::screen;
      EXPECT_EQ(cells_text(s, 8, 7, 36), c.top) << screen_dump(s);
      EXPECT_EQ(cells_text(s, 9, 7, 36), with_sign(c.middle, kind.sign)) << screen_dump(s);
      EXPECT_EQ(cells_text(s, 10, 7, 36), c.bottom) << screen_dump(s);
      // With the origin in column 6, the six columns to its left are not part of the figure and
      // must stay as they were.
      EXPECT_EQ(cells_text(s, 9, 1, 6), "######");
      EXPECT_EQ(cells_text(s, 11, 1, 79), std::string(79, '#'));
      EXPECT_EQ(s.row, 11);
      EXPECT_EQ(s.column, 1);
      EXPECT_FALSE(s.graphic_mode);
    }
  }
}

// The same numbers as in the first case above, given as screen columns: with the origin at 6, the
// first numerator is at 6 + 10 = 16 and the second at 6 + 27 = 33.
TEST(DrawPair, TheProblemOfTheAdditionStandsInItsColumns) {
  fresh_screen();
  fill_all({1, 2, 1, 2, 3, 2});
  draw_at(plain_pairs[0], 6, 7);
  const auto& s = sansu::screen;
  EXPECT_EQ(cells_text(s, 8, 16, 17), "１");
  EXPECT_EQ(cells_text(s, 8, 33, 34), "２");
  EXPECT_EQ(cells_text(s, 9, 10, 11), "１");
  EXPECT_EQ(cells_text(s, 9, 13, 18), bar);
  EXPECT_EQ(cells_text(s, 9, 21, 22), "＋");
  EXPECT_EQ(cells_text(s, 9, 27, 28), "２");
  EXPECT_EQ(cells_text(s, 9, 30, 35), bar);
  EXPECT_EQ(cells_text(s, 10, 16, 17), "２");
  EXPECT_EQ(cells_text(s, 10, 33, 34), "３");
}

// The routine chooses its case by asking whether each whole part reads as zero or as nonzero. An
// empty one is neither, so no case applies. A single fraction behaves differently: there an empty
// whole part is drawn as blanks.
TEST(DrawPair, DrawsNothingWhenAWholePartReadsAsNeither) {
  const operands cases[] = {
      {std::nullopt, 2, 1, 2, 3, 2},
      {1, 2, 1, std::nullopt, 3, 2},
      {std::nullopt, 2, 1, std::nullopt, 3, 2},
  };
  for (const auto& kind : plain_pairs) {
    for (const auto& c : cases) {
      SCOPED_TRACE(kind.name);
      fresh_screen();
      fill_all(c);
      // A copy, since the drawing changes the shared screen itself. Comparing it afterwards covers
      // the cursor too, so not even a cursor movement may remain.
      const sansu::screen_state before = sansu::screen;
      draw_at(kind, 6, 7);
      EXPECT_TRUE(same_cells(before, sansu::screen)) << screen_dump(sansu::screen);
      EXPECT_FALSE(sansu::screen.graphic_mode);
    }
  }
}

// A numerator of zero marks the operand that is a whole number, and the other operand's whole part
// then decides the case. The whole number stands where a fraction's numerator would end, c + 10
// and c + 11 on the left or c + 27 and c + 28 on the right. With the whole number on the right
// nothing is written above or below it, so the "#" remain from c + 12 on.
TEST(DrawPairOneWhole, DrawsEveryCaseOfAWholeNumberBesideAFraction) {
  // Columns c + 1 to c + 30.
  const pair_case cases[] = {
      {"whole number, then a fraction with its whole part", {3, 4, 0, 2, 5, 1},
       spaces(26) + "１##", spaces(9) + "３ " + "  %    ２ " + bar + "#", spaces(26) + "５##"},
      {"fraction with its whole part, then a whole number", {2, 3, 1, 5, 9, 0},
       spaces(9) + "１" + std::string(19, '#'), "   ２ " + bar + "  %          ５ #",
       spaces(9) + "３" + std::string(19, '#')},
      {"whole number, then a fraction", {3, 7, 0, 0, 4, 1}, spaces(26) + "１##",
       spaces(9) + "３ " + "  %       " + bar + "#", spaces(26) + "４##"},
      {"fraction, then a whole number", {0, 3, 1, 5, 9, 0},
       spaces(9) + "１" + std::string(19, '#'), spaces(6) + bar + "  %          ５ #",
       spaces(9) + "３" + std::string(19, '#')},
      // Both numerators zero: the second case comes before the third.
      {"both whole, first whole part shown", {2, 3, 0, 0, 3, 0},
       spaces(9) + "０" + std::string(19, '#'), "   ２ " + bar + "  %          ０ #",
       spaces(9) + "３" + std::string(19, '#')},
      // The whole number's own whole part is printed without a test.
      {"whole number read as neither", {std::nullopt, 4, 0, 2, 5, 1}, spaces(26) + "１##",
       spaces(11) + " " + "  %    ２ " + bar + "#", spaces(26) + "５##"},
  };
  for (const auto& kind : one_whole_pairs) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
      fresh_screen();
      fill_all(c.slots);
      draw_at(kind, 40, 11);
      const auto& s = sansu::screen;
      EXPECT_EQ(cells_text(s, 12, 41, 70), c.top) << screen_dump(s);
      EXPECT_EQ(cells_text(s, 13, 41, 70), with_sign(c.middle, kind.sign)) << screen_dump(s);
      EXPECT_EQ(cells_text(s, 14, 41, 70), c.bottom) << screen_dump(s);
      EXPECT_EQ(cells_text(s, 15, 1, 79), std::string(79, '#'));
      EXPECT_EQ(s.row, 15);
      EXPECT_EQ(s.column, 1);
      EXPECT_FALSE(s.graphic_mode);
    }
  }
}

// A working may put this figure under one with two fractions, so the sign and the second fraction
// must keep the same columns, c + 15 for the sign and c + 24 for the bar. The missing first
// fraction is filled with blanks on the upper row.
TEST(DrawPairOneWhole, LinesUpWithTheTwoFractionFigure) {
  fresh_screen();
  fill_all({3, 4, 0, 0, 4, 1});
  draw_at(one_whole_pairs[0], 10, 2);
  const auto& s = sansu::screen;
  const int c = 10;
  EXPECT_EQ(cells_text(s, 3, c + 1, c + 26), spaces(26));
  EXPECT_EQ(cells_text(s, 3, c + 27, c + 28), "１");
  EXPECT_EQ(cells_text(s, 4, c + 10, c + 11), "３");
  EXPECT_EQ(cells_text(s, 4, c + 15, c + 16), "＋");
  EXPECT_EQ(cells_text(s, 4, c + 24, c + 29), bar);
  EXPECT_EQ(cells_text(s, 5, c + 27, c + 28), "４");
}

// A case needs one numerator that reads as zero and, in the other operand, a whole part that reads
// as zero or nonzero. Each line here breaks one of these two conditions.
TEST(DrawPairOneWhole, DrawsNothingWhenNoCaseHolds) {
  const operands cases[] = {
      {1, 2, 1, 2, 3, 2},                        // neither numerator zero
      {std::nullopt, 2, 1, std::nullopt, 3, 2},  // empty whole parts, no zero numerator
      {std::nullopt, 2, 1, 2, 3, 0},  // second whole, first whole part reads as neither
      {1, 2, 0, std::nullopt, 3, 2},  // first whole, second whole part reads as neither
      {1, 2, std::nullopt, 2, 3, std::nullopt},  // empty numerators
  };
  for (const auto& kind : one_whole_pairs) {
    for (const auto& c : cases) {
      SCOPED_TRACE(kind.name);
      fresh_screen();
      fill_all(c);
      const sansu::screen_state before = sansu::screen;
      draw_at(kind, 6, 7);
      EXPECT_TRUE(same_cells(before, sansu::screen)) << screen_dump(sansu::screen);
    }
  }
}

}  // namespace

// ---- The columns a figure takes ----

// The widest row a figure writes, from column 1: on each of its three rows
// the cells written from column 1 on, blanks included, up to the first that
// still holds "#".
int widest_written_row(const sansu::screen_state& s, int origin_row) {
  // Counts from column 1, so the result is the width of the figure only when its origin is in
  // column 0.
  int widest = 0;
  for (int row = origin_row + 1; row <= origin_row + 3; ++row) {
    int column = 1;
    // Tests the kind as well as the byte, so that only a narrow "#" ends the row. The bound of 79
    // matches what fresh_screen fills; the cell array counts from 0, hence the subtractions.
    while (column <= 79 && !(s.cells[row - 1][column - 1].kind == sansu::cell_narrow &&
                             s.cells[row - 1][column - 1].lead == '#')) {
      ++column;
    }
    // The loop stops one past the last written column: a first "#" in column 13 means a width of
    // 12.
    widest = std::max(widest, column - 1);
  }
  return widest;
}

// The measure that decides whether a working fits the screen must count
// exactly what the figure routines write, for every case of every figure.
TEST(FigureColumns, CountWhatTheRoutinesWrite) {
  using sansu::figure_numbers;
  // Many of these numbers are wider than their four-column field and push the rest of their row to
  // the right, so the widest row may be any of the three. In the first case the numerator row ends
  // in column 11 and the bar in column 12, which makes the width 12.
  const figure_numbers cases[] = {
      {sansu::figure_fraction, {0, 3, 1}, {}},
      {sansu::figure_fraction, {12, 345, 6789}, {}},
      {sansu::figure_fraction, {999999, 99999, 999999}, {}},
      {sansu::figure_fraction, {-99999, 1, 2}, {}},
      {sansu::figure_whole, {7, 1, 0}, {}},
      {sansu::figure_whole, {-99999, 1, 0}, {}},
      {sansu::figure_pair, {0, 2, 1}, {0, 3, 1}},
      {sansu::figure_pair, {1, 2, 1}, {2, 3, 2}},
      {sansu::figure_pair, {0, 99999, 1}, {0, 99999, 99998}},
      {sansu::figure_pair, {123456, 999999, 1}, {0, 999999, 2}},
      {sansu::figure_pair, {0, 4, 999999}, {999999, 4, 1}},
      {sansu::figure_pair, {-5, 12, 1}, {99999, 1, 999999}},
      {sansu::figure_pair_one_whole, {3, 4, 0}, {0, 4, 1}},
      {sansu::figure_pair_one_whole, {999999, 4, 0}, {999999, 999999, 999999}},
      {sansu::figure_pair_one_whole, {2, 3, 1}, {5, 3, 0}},
      {sansu::figure_pair_one_whole, {0, 999999, 999998}, {999999, 999999, 0}},
      {sansu::figure_pair_one_whole, {999999, 999999, 999998}, {12, 999999, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ": " << c.first.whole << ' '
                                    << c.first.numerator << '/' << c.first.denominator << ", "
                                    << c.second.whole << ' ' << c.second.numerator << '/'
                                    << c.second.denominator);
    fresh_screen();
    // The order changes here to that of operands, with the denominator before the numerator.
    // Narrowing to 32 bits loses nothing, as no number in the table goes beyond six digits.
    fill_all({static_cast<std::int32_t>(c.first.whole),
              static_cast<std::int32_t>(c.first.denominator),
              static_cast<std::int32_t>(c.first.numerator),
              static_cast<std::int32_t>(c.second.whole),
              static_cast<std::int32_t>(c.second.denominator),
              static_cast<std::int32_t>(c.second.numerator)});
    place(0, 4);
    // One routine of each plus and minus pair is enough, because both signs are two columns wide.
    switch (c.kind) {
      case sansu::figure_fraction:
        sansu::draw_fraction(sansu::A1, sansu::B1, sansu::C1);
        break;
      case sansu::figure_whole:
        sansu::draw_whole(sansu::A1);
        break;
      case sansu::figure_pair:
        sansu::draw_pair_plus(sansu::A1, sansu::B1, sansu::C1, sansu::A2, sansu::B2, sansu::C2);
        break;
      case sansu::figure_pair_one_whole:
        sansu::draw_pair_one_whole_minus(sansu::A1, sansu::B1, sansu::C1, sansu::A2, sansu::B2,
                                         sansu::C2);
        break;
    }
    const int measured = sansu::figure_columns(c);
    EXPECT_EQ(measured, widest_written_row(sansu::screen, 4)) << screen_dump(sansu::screen);
    // The figure fits exactly when its widest row ends in the last column.
    EXPECT_TRUE(sansu::figure_fits(c, sansu::screen_columns - measured));
    // The second argument is the origin column. On a screen of 80 columns a figure 12 wide fits at
    // origin 68, where it ends in column 80, but not at 69.
    EXPECT_FALSE(sansu::figure_fits(c, sansu::screen_columns - measured + 1));
  }
}

// The origin is 0, which leaves the most room there can be, so the refusal comes from the six
// characters of a slot. The long value is tried in different places, the second operand included,
// and 4000000000 goes beyond 32 bits to show that the measure judges the full number.
TEST(FigureColumns, ANumberTooLongForASlotNeverFits) {
  for (std::int64_t value : {1000000LL, -100000LL, 2147483647LL, 4000000000LL}) {
    EXPECT_FALSE(sansu::figure_fits({sansu::figure_fraction, {0, value, 1}, {}}, 0)) << value;
    EXPECT_FALSE(sansu::figure_fits({sansu::figure_whole, {value, 1, 0}, {}}, 0)) << value;
    EXPECT_FALSE(sansu::figure_fits({sansu::figure_pair, {0, 2, 1}, {0, 3, value}}, 0)) << value;
  }
}
