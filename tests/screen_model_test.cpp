// The screen model and its byte parser: bytes go in, the cursor and the
// cells are checked. Shift-JIS bytes are written as hex escapes: "\x82\x4f"
// is the full-width 0, "\x81\x40" the ideographic space.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "console/console_parser.h"
#include "console/screen.h"
#include "tests/harness.h"

namespace {

using namespace std::string_literals;
using sansu_test::cells_text;
using sansu_test::row_text;
using sansu_test::screen_after;
using sansu_test::screen_dump;

// The cast turns a negative n into a huge size and std::string would throw, so n has to be zero or
// more.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Row and column are 1-based, row first: move_to(3, 5) gives ESC [ 3 ; 5 H. Values are not clamped
// here, so the parser sees them as given.
std::string move_to(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Every row labelled: row n starts with the letter n of the alphabet (a..y).
std::string labelled_rows() {
  std::string bytes;
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    bytes += static_cast<char>('a' + row - 1);
    bytes += "-row";
    // The last row gets no line feed, because one on row 25 would scroll and lose the a-row. The
    // cursor therefore ends on row 25 at column 6, just after "y-row".
    if (row < sansu::screen_rows) bytes += '\n';
  }
  return bytes;
}

// Takes 1-based positions like the cursor's and shifts them to the 0-based cell array. There is no
// range check, so row or column 0 would read outside the array.
sansu::cell_kind kind_at(const sansu::screen_state& s, int row, int column) {
  return static_cast<sansu::cell_kind>(s.cells[row - 1][column - 1].kind);
}

// The cursor never counts as being at column 81: a full row is expressed as column 80 plus
// wrap_pending, so 80 is the upper bound even after the last cell is written.
bool cursor_in_range(const sansu::screen_state& s) {
  return s.row >= 1 && s.row <= sansu::screen_rows && s.column >= 1 &&
         s.column <= sansu::screen_columns;
}

// ---------------------------------------------------------------------------
// Deferred wrap at column 80

TEST(DeferredWrap, WritingColumn80KeepsTheCursorOnTheRow) {
  // After the 80th character there is no column 81 to go to, so the cursor stays at 80 and the
  // flag records that the move to row 2 is still owed.
  const auto s = screen_after(repeat('x', 80));
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.column, 80);  // more than 73: the prime listing pages on this
  EXPECT_TRUE(s.wrap_pending);
  EXPECT_EQ(row_text(s, 1), repeat('x', 80));
  EXPECT_EQ(row_text(s, 2), "");
}

TEST(DeferredWrap, NineFieldsOfEightLeaveTheCursorAtColumn73) {
  // 72 characters from column 1 leave the cursor at 72 + 1 = 73, the boundary value itself and not
  // above it, with seven cells free after it and so no wrap owed.
  const auto s = screen_after(repeat('x', 72));
  EXPECT_EQ(s.column, 73);
  EXPECT_FALSE(s.wrap_pending);
}

TEST(DeferredWrap, NextPrintableGoesToColumn1OfTheNextRow) {
  // The 81st character first carries out the owed wrap, to row 2 column 1, and is then written
  // there, which leaves the cursor at column 2. The x at column 80 must survive.
  const auto s = screen_after(repeat('x', 80) + "y");
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.column, 2);
  EXPECT_FALSE(s.wrap_pending);
  EXPECT_EQ(cells_text(s, 1, 80, 80), "x");
  EXPECT_EQ(row_text(s, 2), "y");
}

TEST(DeferredWrap, ALineFeedAfterAFullRowMovesDownOneRowOnly) {
  // The line feed uses up the pending wrap instead of adding to it. If both moved the cursor, y
  // would land on row 3 and row 2 would be left empty.
  const auto s = screen_after(repeat('x', 80) + "\ny");
  EXPECT_EQ(row_text(s, 2), "y") << screen_dump(s);
  EXPECT_EQ(row_text(s, 3), "");
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.column, 2);
}

TEST(DeferredWrap, TwoFullRowsInARowFillRowsOneAndTwo) {
  const auto s = screen_after(repeat('a', 80) + repeat('b', 80));
  EXPECT_EQ(row_text(s, 1), repeat('a', 80));
  EXPECT_EQ(row_text(s, 2), repeat('b', 80));
  EXPECT_EQ(s.row, 2);
  EXPECT_TRUE(s.wrap_pending);
}

TEST(DeferredWrap, AWideCharacterEndingAtColumn80LeavesTheWrapPending) {
  // 78 narrow cells leave columns 79 and 80, exactly enough for one wide character. Its right half
  // fills column 80, so the same deferred wrap applies as for a narrow one.
  const auto s = screen_after(repeat('x', 78) + "\x82\x4f");
  EXPECT_EQ(cells_text(s, 1, 79, 80), "０");
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.column, 80);
  EXPECT_TRUE(s.wrap_pending);
}

// ---------------------------------------------------------------------------
// Full-width characters

TEST(WideCharacter, TakesTwoCellsAndMovesTheCursorTwoColumns) {
  // The left cell holds both bytes of the pair, and the right cell is marked by its kind. Two wide
  // characters advance the cursor from column 1 to 1 + 2 * 2 = 5.
  const auto s = screen_after("\x82\x4f\x81\x7c");
  EXPECT_EQ(kind_at(s, 1, 1), sansu::cell_wide_left);
  EXPECT_EQ(kind_at(s, 1, 2), sansu::cell_wide_right);
  EXPECT_EQ(s.cells[0][0].lead, 0x82);
  EXPECT_EQ(s.cells[0][0].trail, 0x4f);
  EXPECT_EQ(row_text(s, 1), "０－");
  EXPECT_EQ(s.column, 5);
}

TEST(WideCharacter, ThatDoesNotFitAtColumn80StartsOnTheNextRow) {
  const auto s = screen_after(repeat('x', 79) + "\x82\x4f");
  // The cell kind is checked directly because row_text leaves out trailing blanks: its 79 x's on
  // the next line would not tell whether column 80 holds a blank. A wide character is never split
  // across rows, so it goes whole to row 2, columns 1 and 2.
  EXPECT_EQ(kind_at(s, 1, 80), sansu::cell_blank) << screen_dump(s);
  EXPECT_EQ(row_text(s, 1), repeat('x', 79));
  EXPECT_EQ(cells_text(s, 2, 1, 2), "０");
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.column, 3);
}

TEST(WideCharacter, AtColumn80OfTheLastRowScrolls) {
  // Moving on from row 25 needs a scroll, so every label goes up one row: the a-row is lost, the
  // y-row is on row 24, and the character starts the fresh row 25.
  const auto s = screen_after(labelled_rows() + move_to(25, 80) + "\x82\x4f");
  EXPECT_EQ(row_text(s, 1), "b-row") << screen_dump(s);
  EXPECT_EQ(row_text(s, 24), "y-row");
  EXPECT_EQ(kind_at(s, 24, 80), sansu::cell_blank);
  EXPECT_EQ(row_text(s, 25), "０");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.column, 3);
}

TEST(WideCharacter, AtColumn80BlanksTheHalfOfAWideCharacterItPushesAside) {
  // The right half of a wide character at 79-80 is blanked when the new one
  // moves on; its left half must not stay behind alone.
  const auto s = screen_after(repeat('x', 78) + "\x82\x50" + move_to(1, 80) + "\x82\x4f");
  // The wide character at 79-80 left a wrap pending, and the move to column 80 dropped it. The new
  // character therefore starts from column 80 of row 1, finds one cell where it needs two, and
  // clears that cell before it wraps.
  EXPECT_EQ(kind_at(s, 1, 79), sansu::cell_blank) << screen_dump(s);
  EXPECT_EQ(kind_at(s, 1, 80), sansu::cell_blank);
  EXPECT_EQ(cells_text(s, 2, 1, 2), "０");
}

// One write over part of a wide character. Both expectations cover columns 1 to 4 of row 1: row as
// text with its blanks kept, kinds as one entry per cell.
struct overwrite_case {
  const char* name;
  std::string bytes;
  const char* row;  // row 1 afterwards, in UTF-8
  sansu::cell_kind kinds[4];
};

// GoogleTest finds this overload through the argument's type, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const overwrite_case& c, std::ostream* os) { *os << c.name; }

class OverwriteHalf : public testing::TestWithParam<overwrite_case> {};

TEST_P(OverwriteHalf, BlanksTheOtherHalf) {
  const auto& c = GetParam();
  const auto s = screen_after(c.bytes);
  // cells_text keeps blanks, unlike row_text at the end of a row, and a wide character counts once
  // for its two cells. "a １" is thus three characters for four cells.
  EXPECT_EQ(cells_text(s, 1, 1, 4), c.row) << screen_dump(s);
  for (int column = 1; column <= 4; ++column) {
    EXPECT_EQ(kind_at(s, 1, column), c.kinds[column - 1]) << "column " << column;
  }
}

using sansu::cell_blank;
using sansu::cell_narrow;
using sansu::cell_wide_left;
using sansu::cell_wide_right;

// Writing over either half of a wide character must blank the other half. In WideAcrossTwoWide the
// old characters take 1-2 and 3-4 and the new one takes 2-3, so it cuts both and cells 1 and 4 go
// blank. In BackspaceThenNarrow the cursor goes from 5 back to 4, the right half of the second
// character, so b lands there and cell 3 is blanked. The names become test names, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteHalf,
    testing::Values(
        overwrite_case{"NarrowOnLeftHalf", "\x82\x4f\x82\x50" + move_to(1, 1) + "a", "a １",
                       {cell_narrow, cell_blank, cell_wide_left, cell_wide_right}},
        overwrite_case{"NarrowOnRightHalf", "\x82\x4f\x82\x50" + move_to(1, 2) + "a", " a１",
                       {cell_blank, cell_narrow, cell_wide_left, cell_wide_right}},
        overwrite_case{"WideAcrossTwoWide", "\x82\x4f\x82\x50" + move_to(1, 2) + "\x82\x51",
                       " ２ ", {cell_blank, cell_wide_left, cell_wide_right, cell_blank}},
        overwrite_case{"BarOnRightHalf", "\x82\x4f" + move_to(1, 2) + "\x1b)3\x95",
                       " \u2500  ", {cell_blank, sansu::cell_bar, cell_blank, cell_blank}},
        overwrite_case{"BackspaceThenNarrow", "\x82\x4f\x82\x50\bb", "０ b",
                       {cell_wide_left, cell_wide_right, cell_blank, cell_narrow}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Scrolling

TEST(Scroll, ALineFeedOnRow25LosesRow1AndBlanksRow25) {
  // The labels end with the cursor on row 25, so this single line feed scrolls once. It also takes
  // the cursor back to column 1, from column 6.
  const auto s = screen_after(labelled_rows() + "\n");
  EXPECT_EQ(row_text(s, 1), "b-row") << screen_dump(s);
  EXPECT_EQ(row_text(s, 24), "y-row");
  EXPECT_EQ(row_text(s, 25), "");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.column, 1);
}

TEST(Scroll, APendingWrapOnRow25ScrollsWhenTheNextCharacterComes) {
  // The move to column 1 lets the 80 z's replace the y-row exactly, which leaves a wrap pending on
  // the last row. The same bytes are then run twice, without and with one more character, to show
  // which byte causes the scroll.
  const auto full = labelled_rows() + move_to(25, 1) + repeat('z', 80);
  const auto before = screen_after(full);
  EXPECT_EQ(row_text(before, 1), "a-row") << "the wrap must wait for a character";
  EXPECT_TRUE(before.wrap_pending);

  const auto s = screen_after(full + "!");
  EXPECT_EQ(row_text(s, 1), "b-row") << screen_dump(s);
  EXPECT_EQ(row_text(s, 24), repeat('z', 80));
  EXPECT_EQ(row_text(s, 25), "!");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.column, 2);
}

TEST(Scroll, ALineFeedAfterAFullRow25ScrollsOnce) {
  // The pending wrap and the line feed together make one scroll. With two, the z's would be on row
  // 23 and the b-row would be gone as well.
  const auto s = screen_after(labelled_rows() + move_to(25, 1) + repeat('z', 80) + "\n!");
  EXPECT_EQ(row_text(s, 1), "b-row") << screen_dump(s);
  EXPECT_EQ(row_text(s, 24), repeat('z', 80));
  EXPECT_EQ(row_text(s, 25), "!");
}

TEST(Scroll, ManyLineFeedsLeaveABlankScreenAndTheCursorOnRow25) {
  // Each line feed on row 25 scrolls once, so 25 of them already push out every label. The other
  // 75 scroll blank rows and must leave the cursor where it is.
  const auto s = screen_after(labelled_rows() + repeat('\n', 100) + "end");
  for (int row = 1; row < 25; ++row) EXPECT_EQ(row_text(s, row), "") << row;
  EXPECT_EQ(row_text(s, 25), "end");
}

// ---------------------------------------------------------------------------
// Graphic and kanji modes

TEST(Modes, GraphicModeShows0x95AsABarSegmentAndASCIIAsUsual) {
  // ESC ) 3 turns graphic mode on. There 0x95 stands alone and takes one cell instead of waiting
  // for a trail byte, so four characters bring the cursor to column 5.
  const auto s = screen_after("\x1b)3\x95\x95-a");
  EXPECT_TRUE(s.graphic_mode);
  EXPECT_EQ(kind_at(s, 1, 1), sansu::cell_bar);
  EXPECT_EQ(kind_at(s, 1, 2), sansu::cell_bar);
  EXPECT_EQ(row_text(s, 1), "\u2500\u2500-a");
  EXPECT_EQ(s.column, 5);
}

TEST(Modes, InKanjiMode0x95IsALeadByte) {
  // ESC ) 0 goes back to kanji mode and leaves cells already written alone. The bar stays at
  // column 1, the pair 0x95 0x40 takes columns 2 and 3, and x lands on 4.
  const auto s = screen_after("\x1b)3\x95\x1b)0\x95\x40x");
  EXPECT_FALSE(s.graphic_mode);
  EXPECT_EQ(kind_at(s, 1, 1), sansu::cell_bar);
  EXPECT_EQ(kind_at(s, 1, 2), sansu::cell_wide_left) << screen_dump(s);
  EXPECT_EQ(s.cells[0][1].lead, 0x95);
  EXPECT_EQ(s.cells[0][1].trail, 0x40);
  EXPECT_EQ(kind_at(s, 1, 3), sansu::cell_wide_right);
  EXPECT_EQ(cells_text(s, 1, 4, 4), "x");
  EXPECT_EQ(s.column, 5);
}

TEST(Modes, KanjiModeIsTheModeAtStart) {
  const auto s = screen_after("\x95\x40");
  EXPECT_FALSE(s.graphic_mode);
  EXPECT_EQ(kind_at(s, 1, 1), sansu::cell_wide_left);
}

TEST(Modes, TheEntryFigureBarBetweenModeSwitches) {
  // The way the fraction exercises draw a bar of four segments.
  const auto s = screen_after(move_to(3, 5) + "\x1b)3\x95\x95\x95\x95\x1b)0" + "\x82\x50");
  // Four bars fill columns 5 to 8 and the wide character 9 and 10. The digit comes out right only
  // if the second switch has taken effect before its lead byte is read.
  EXPECT_EQ(cells_text(s, 3, 5, 10), "\u2500\u2500\u2500\u2500１");
  EXPECT_EQ(s.column, 11);
}

TEST(Modes, ALeadByteSplitAcrossTwoWritesJoinsUp) {
  // The screen and the parser are global and keep their state between calls, so a test that feeds
  // the parser directly has to reset both first, or it would start from what an earlier test left.
  sansu::screen_reset();
  sansu::parser_reset();
  sansu::parser_feed("a\x82", 2);
  EXPECT_EQ(sansu::screen.column, 2) << "nothing shown for a lone lead byte yet";
  // The literal is split because b is a hex digit: written together, "\x4fb" would be read as one
  // escape.
  sansu::parser_feed("\x4f" "b", 2);
  const auto& s = sansu::screen;
  EXPECT_EQ(row_text(s, 1), "a０b") << screen_dump(s);
  EXPECT_EQ(s.column, 5);
}

TEST(Modes, AnEscapeSequenceSplitAcrossWritesJoinsUp) {
  sansu::screen_reset();
  sansu::parser_reset();
  const std::string bytes = move_to(12, 34) + "x";
  // With one byte per call, each step of the sequence has to be remembered from one call to the
  // next: the ESC, the bracket, both numbers and the separator.
  for (char byte : bytes) sansu::parser_feed(&byte, 1);
  EXPECT_EQ(cells_text(sansu::screen, 12, 34, 34), "x") << screen_dump(sansu::screen);
}

// ---------------------------------------------------------------------------
// Cursor moves, clearing, the function-key line

struct move_case {
  // The row and column are where the x after the sequence should land, that is, after defaults and
  // clamping, not the numbers in the sequence.
  const char* name;
  const char* sequence;
  int row;
  int column;
};

void PrintTo(const move_case& c, std::ostream* os) { *os << c.name; }

class CursorMove : public testing::TestWithParam<move_case> {};

TEST_P(CursorMove, LandsOnTheClampedPosition) {
  const auto& c = GetParam();
  // The start at 10,10 is a position that no case expects, so a sequence that was ignored or
  // misread shows up as an x in the wrong place.
  const auto s = screen_after(std::string("\x1b[10;10H") + c.sequence + "x");
  EXPECT_EQ(cells_text(s, c.row, c.column, c.column), "x") << screen_dump(s);
  EXPECT_EQ(s.row, c.row);
  // Writing the x moves the cursor one column on, except at column 80, where it stays with a wrap
  // pending.
  EXPECT_EQ(s.column, c.column + 1 > 80 ? 80 : c.column + 1);
}

// Missing and zero parameters count as 1, and large ones are cut to 25 or 80. HugeRowOnly is 2 to
// the power 32 plus 6: a 32-bit count that wrapped around would give row 6, while the right answer
// is the clamped row 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorMove,
    testing::Values(move_case{"Plain", "\x1b[3;7H", 3, 7},
                    move_case{"FinalF", "\x1b[4;8f", 4, 8},
                    move_case{"Corner", "\x1b[25;80H", 25, 80},
                    move_case{"RowTooLarge", "\x1b[26;5H", 25, 5},
                    move_case{"ColumnTooLarge", "\x1b[5;81H", 5, 80},
                    move_case{"BothZero", "\x1b[0;0H", 1, 1},
                    move_case{"NoParameters", "\x1b[H", 1, 1},
                    move_case{"OnlyRow", "\x1b[6H", 6, 1},
                    move_case{"RowMissing", "\x1b[;9H", 1, 9},
                    move_case{"ColumnMissing", "\x1b[7;H", 7, 1},
                    move_case{"OnlySeparator", "\x1b[;H", 1, 1},
                    move_case{"LeadingZeros", "\x1b[007;0012H", 7, 12},
                    move_case{"HugeParameters",
                              "\x1b[99999999999999999999;99999999999999999999H", 25, 80},
                    move_case{"HugeRowOnly", "\x1b[4294967302;3H", 25, 3},
                    move_case{"ThirdParameterIgnored", "\x1b[2;3;4H", 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CursorMove, DropsAPendingWrap) {
  // The move goes to the cell where the cursor already stands, so its one effect is to drop the
  // pending wrap. Without that, y would go to row 2. Writing y at column 80 then sets the flag
  // again.
  const auto s = screen_after(repeat('x', 80) + "\x1b[1;80Hy");
  EXPECT_EQ(cells_text(s, 1, 80, 80), "y") << screen_dump(s);
  EXPECT_EQ(row_text(s, 2), "");
  EXPECT_EQ(s.row, 1);
  EXPECT_TRUE(s.wrap_pending);
}

TEST(Clear, BlanksEveryCellAndHomesTheCursor) {
  // Row 25 already holds five characters, so 75 z's fill it and the last five follow after a
  // scroll. The clear thus starts from a full, scrolled screen with the cursor far from home.
  const auto s = screen_after(labelled_rows() + repeat('z', 80) + "\x1b[2J");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_text(s, row), "") << row;
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.column, 1);
  EXPECT_FALSE(s.wrap_pending);
}

TEST(Clear, KeepsTheModes) {
  // Both modes are switched on before the clear. The 0x95 after it proves that the parser still
  // acts on graphic mode, beyond the flag being set.
  const auto s = screen_after("\x1b)3\x1b[>1h\x1b[2J\x95");
  EXPECT_TRUE(s.graphic_mode);
  EXPECT_TRUE(s.function_line_hidden);
  EXPECT_EQ(kind_at(s, 1, 1), sansu::cell_bar);
}

TEST(Clear, OtherEraseParametersLeaveTheScreenAlone) {
  for (const char* sequence : {"\x1b[J", "\x1b[0J", "\x1b[1J", "\x1b[3J", "\x1b[?2J", "\x1b[>2J"}) {
    const auto s = screen_after(std::string("abc") + sequence + "d");
    // "abcd" shows at once that nothing was erased, that the cursor did not go home and that no
    // byte of the sequence was printed. The + 1 skips the ESC, so that the message does not send a
    // live sequence to the terminal showing it.
    EXPECT_EQ(row_text(s, 1), "abcd") << screen_dump(s) << "after " << sequence + 1;
  }
}

TEST(FunctionLine, HideAndShowChangeOnlyTheirFlag) {
  // The same text is run without the sequence, with hide, and with hide then show. The plain run
  // supplies the expected cursor and rows, so nothing but the flag may differ.
  const std::string before = "\x82\x4f" + move_to(5, 6) + "ab";
  const auto plain = screen_after(before);
  const auto hidden = screen_after(before + "\x1b[>1h");
  EXPECT_TRUE(hidden.function_line_hidden);
  EXPECT_EQ(hidden.row, plain.row);
  EXPECT_EQ(hidden.column, plain.column);
  EXPECT_EQ(row_text(hidden, 1), row_text(plain, 1));
  EXPECT_EQ(row_text(hidden, 5), row_text(plain, 5));

  const auto shown = screen_after(before + "\x1b[>1h\x1b[>1l");
  EXPECT_FALSE(shown.function_line_hidden);
  EXPECT_EQ(shown.column, plain.column);
}

TEST(FunctionLine, OtherModesAndMarkersLeaveTheFlag) {
  // Hiding needs the marker, the number 1 and the final byte h all together; each sequence here
  // has one of them wrong or missing. The x at the start of row 1 shows that the rest was
  // swallowed without moving the cursor.
  for (const char* sequence : {"\x1b[>2h", "\x1b[>h", "\x1b[1h", "\x1b[?1h", "\x1b[=1h", "\x1b[>1H"}) {
    const auto s = screen_after(std::string(sequence) + "x");
    EXPECT_FALSE(s.function_line_hidden) << sequence + 1;
    EXPECT_EQ(row_text(s, 1), "x") << sequence + 1;
  }
  // The flag is set first here, since a wrong "l" sequence could not be noticed on a flag that is
  // already false.
  EXPECT_TRUE(screen_after("\x1b[>1h\x1b[>2l").function_line_hidden);
}

// ---------------------------------------------------------------------------
// Backspace and carriage return

struct control_case {
  // The bytes are run from a fresh screen, and the other three fields are the cursor state
  // afterwards. A std::string is needed because some cases are built with repeat and move_to.
  const char* name;
  std::string bytes;
  int row;
  int column;
  bool wrap_pending;
};

void PrintTo(const control_case& c, std::ostream* os) { *os << c.name; }

class CursorControl : public testing::TestWithParam<control_case> {};

TEST_P(CursorControl, MovesTheCursorAndWritesNothing) {
  const auto& c = GetParam();
  const auto s = screen_after(c.bytes);
  EXPECT_EQ(s.row, c.row) << screen_dump(s);
  EXPECT_EQ(s.column, c.column) << screen_dump(s);
  EXPECT_EQ(s.wrap_pending, c.wrap_pending);
}

// A backspace with a wrap pending clears the flag and stays at 80, so it takes a second one to
// reach 79. At column 1 it goes to column 80 of the row above: after "ab\ncd" the cursor is at
// 2,3, and three backspaces give 2,2, then 2,1, then 1,80. On row 1 there is no row above, so it
// stays. A wide character takes two backspaces, one for each cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorControl,
    testing::Values(
        control_case{"BackspaceOneColumn", "abc\b", 1, 3, false},
        control_case{"BackspaceAtHomeStays", "\b\b", 1, 1, false},
        control_case{"BackspaceAtColumn1GoesToTheRowAbove", "ab\ncd\b\b\b", 1, 80, false},
        control_case{"BackspaceWithPendingWrapOnlyClearsIt", repeat('x', 80) + "\b", 1, 80,
                     false},
        control_case{"TwoBackspacesAfterAFullRow", repeat('x', 80) + "\b\b", 1, 79, false},
        control_case{"BackspaceOverAWideCharacter", "\x82\x4f\b\b", 1, 1, false},
        control_case{"CarriageReturn", "abc\r", 1, 1, false},
        control_case{"CarriageReturnKeepsTheRow", move_to(7, 40) + "\r", 7, 1, false},
        control_case{"CarriageReturnDropsAPendingWrap", repeat('x', 80) + "\r", 1, 1, false},
        control_case{"CarriageReturnLineFeed", "abc\r\n", 2, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CursorControl, TheRubOutOfTheLineEditorErasesTheLastCharacter) {
  // Five characters leave the cursor at column 6. Backspace goes to 5, the space blanks the 8 and
  // moves on to 6, and the second backspace returns to 5, ready for the next key.
  const auto s = screen_after("12 18\b \b");
  EXPECT_EQ(row_text(s, 1), "12 1");
  EXPECT_EQ(s.column, 5);
}

TEST(CursorControl, BackspaceWithPendingWrapThenACharacterOverwritesColumn80) {
  const auto s = screen_after(repeat('x', 80) + "\by");
  EXPECT_EQ(row_text(s, 1), repeat('x', 79) + "y") << screen_dump(s);
  EXPECT_EQ(row_text(s, 2), "");
}

TEST(CursorControl, CarriageReturnKeepsTheTextAndTheNextCharacterOverwrites) {
  const auto s = screen_after("abc\rX");
  EXPECT_EQ(row_text(s, 1), "Xbc");
  EXPECT_EQ(s.column, 2);
}

TEST(CursorControl, CarriageReturnAfterAFullRowStaysOnThatRow) {
  // The carriage return drops the pending wrap and stays on the full row, so y replaces its first
  // x instead of starting row 2.
  const auto s = screen_after(repeat('x', 80) + "\ry");
  EXPECT_EQ(row_text(s, 1), "y" + repeat('x', 79)) << screen_dump(s);
  EXPECT_EQ(row_text(s, 2), "");
}

// ---------------------------------------------------------------------------
// Stray bytes and malformed sequences: consumed, and what follows lands
// where it should.

struct stray_case {
  const char* name;
  std::string bytes;  // fed from the home position; then "@", a move to 20,30 and "#"
  std::string row1;   // row 1 afterwards, in UTF-8
  int at_row;         // where the "@" landed
  int at_column;
};

void PrintTo(const stray_case& c, std::ostream* os) { *os << c.name; }

class StrayBytes : public testing::TestWithParam<stray_case> {};

TEST_P(StrayBytes, AreConsumedAndLaterTextLandsWhereExpected) {
  const auto& c = GetParam();
  // The "@" marks where the stray bytes left the cursor. The move and "#" then show that the
  // parser is out of any unfinished sequence, since otherwise part of the move would be swallowed
  // or printed.
  const auto s = screen_after(c.bytes + "@" + move_to(20, 30) + "#");
  ASSERT_TRUE(cursor_in_range(s)) << screen_dump(s);
  EXPECT_EQ(row_text(s, 1), c.row1) << screen_dump(s);
  EXPECT_EQ(cells_text(s, c.at_row, c.at_column, c.at_column), "@") << screen_dump(s);
  EXPECT_EQ(cells_text(s, 20, 30, 30), "#") << screen_dump(s);
  EXPECT_EQ(s.row, 20);
  EXPECT_EQ(s.column, 31);
}

// When the bytes move the cursor off row 1, row1 has no "@" in it. Strings holding a zero byte
// need the s suffix, as a plain literal would end there. MoveWithTooManyParameters still moves, by
// its first two numbers, to 2,3. CsiOfOnlySeparators is a move with empty parameters, so it goes
// home and "@" replaces the a. Literals such as "\x82" "5" are split so that the digit is not
// taken into the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrayBytes,
    testing::Values(
        // A lead byte without its trail byte shows as "?", and the byte that
        // broke the pair is read afresh.
        stray_case{"LeadByteThenEscape", "a\x82" + move_to(3, 4), "a?", 3, 4},
        stray_case{"LeadByteThenLineFeed", "a\x82\n", "a?", 2, 1},
        stray_case{"LeadByteThenSpace", "a\x82 b", "a? b@", 1, 5},
        stray_case{"LeadByteThenDigit", "a\x82" "5", "a?5@", 1, 4},
        stray_case{"LeadByteThenDelete", "a\x82\x7f" "b", "a?b@", 1, 4},
        stray_case{"LeadByteThenNul", "a\x82\0b"s, "a?b@", 1, 4},
        stray_case{"HalfWidthKatakana", "\xb1\xb2", "ｱｲ@", 1, 3},
        // Control codes without a meaning here have no effect.
        stray_case{"Nul", "a\0b"s, "ab@", 1, 3},
        stray_case{"OtherControls", "a\x01\x07\t\x0b\x0c\x0e\x1a\x1c\x1f\x7f" "b", "ab@", 1, 3},
        // Escape sequences that mean nothing here are swallowed whole.
        stray_case{"UnknownEscapeFinal", "a\x1bZ" "b", "ab@", 1, 3},
        stray_case{"EscapeThenHighByte", "a\x1b\x82" "b", "ab@", 1, 3},
        stray_case{"UnknownCharset", "a\x1b)5b", "ab@", 1, 3},
        stray_case{"UnknownCsiFinals", "a\x1b[5A\x1b[2;3m\x1b[K\x1b[6n\x1b[?25l\x1b[1 q" "b",
                   "ab@", 1, 3},
        stray_case{"CsiWithTooManyParameters", "a\x1b[1;2;3;4;5;6;7;8;9;10;11;12mb", "ab@", 1, 3},
        stray_case{"MoveWithTooManyParameters", "a\x1b[2;3;4;5;6;7;8;9H", "a", 2, 3},
        stray_case{"CsiOfOnlySeparators", "a\x1b[" + repeat(';', 50) + "H", "@", 1, 1},
        stray_case{"VeryLongCsiParameter", "a\x1b[" + repeat('9', 5000) + "mb", "ab@", 1, 3},
        // A control byte ends an escape sequence and then counts itself.
        stray_case{"EscapeThenLineFeed", "a\x1b\n", "a", 2, 1},
        stray_case{"EscapeThenEscape", "a\x1b" + move_to(4, 5), "a", 4, 5},
        stray_case{"CharsetThenLineFeed", "a\x1b)\n", "a", 2, 1},
        stray_case{"CharsetThenEscape", "a\x1b)" + move_to(4, 5), "a", 4, 5},
        stray_case{"CsiThenLineFeed", "a\x1b[3\n", "a", 2, 1},
        stray_case{"CsiThenBackspace", "ab\x1b[3\b", "a@", 1, 2},
        stray_case{"CsiThenEscape", "a\x1b[3;" + move_to(4, 5), "a", 4, 5},
        stray_case{"CsiThenWideCharacter", "a\x1b[3\x82\x4f", "a０@", 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A character set the console does not know leaves the mode as it was:
// after it, a lead byte still begins a full-width character in kanji mode,
// and byte 0x95 is still a bar segment in graphic mode.
TEST(StrayBytes, AnUnknownCharacterSetLeavesTheModeAsItWas) {
  for (const char designator : {'1', '2', '4', '5', 'A', 'B', 'x', '~'}) {
    SCOPED_TRACE(std::string("ESC ) ") + designator);
    const std::string unknown = std::string("\x1b)") + designator;
    // The mode is set explicitly before the unknown set in both runs, so a designator that wrongly
    // switched to the other mode would fail one of them.
    const auto in_kanji = screen_after("\x1b)0" + unknown + "\x82\x4f");
    EXPECT_EQ(kind_at(in_kanji, 1, 1), sansu::cell_wide_left) << screen_dump(in_kanji);
    EXPECT_EQ(cells_text(in_kanji, 1, 1, 2), "０");
    const auto in_graphic = screen_after("\x1b)3" + unknown + "\x95");
    EXPECT_EQ(kind_at(in_graphic, 1, 1), sansu::cell_bar) << screen_dump(in_graphic);
    EXPECT_EQ(in_graphic.column, 2);
  }
}

TEST(StrayBytes, HighBytesThatLeadNothingTakeOneNarrowCellEach) {
  // A narrow cell keeps its byte in lead, even for values that have no character, so 0x80 and 0xff
  // can be read back. Five cells and the a bring the cursor to column 7.
  const auto s = screen_after("\x80\xa0\xfd\xfe\xff" "a");
  for (int column = 1; column <= 5; ++column) {
    EXPECT_EQ(kind_at(s, 1, column), sansu::cell_narrow) << column;
  }
  EXPECT_EQ(s.cells[0][0].lead, 0x80);
  EXPECT_EQ(s.cells[0][4].lead, 0xff);
  EXPECT_EQ(cells_text(s, 1, 6, 6), "a");
  EXPECT_EQ(s.column, 7);
}

TEST(StrayBytes, ALoneLeadByteAtColumn80ShowsThereAndTheLineFeedStillCounts) {
  // The line feed shows that no trail byte is coming, so "?" fills column 80 and leaves a wrap
  // pending. The same line feed is then read afresh and uses up that wrap, which puts y on row 2
  // and not on row 3.
  const auto s = screen_after(repeat('x', 79) + "\x82\ny");
  EXPECT_EQ(row_text(s, 1), repeat('x', 79) + "?") << screen_dump(s);
  EXPECT_EQ(row_text(s, 2), "y");
  EXPECT_EQ(row_text(s, 3), "");
}

TEST(StrayBytes, EveryByteValueAfterEveryParserStateKeepsTheModelSound) {
  // Each byte value after a lone ESC, after ESC ")", inside a CSI, after a
  // lead byte, and on its own, on a full last row: the cursor stays on the
  // screen and a following move and character still work.
  const std::string prefixes[] = {"", "\x1b", "\x1b)", "\x1b[", "\x1b[>", "\x1b[12;", "\x82"};
  for (const std::string& prefix : prefixes) {
    for (int value = 0; value < 256; ++value) {
      // The x at column 79 leaves the cursor at column 80 of row 25, where a wide character has to
      // wrap and scroll at once. The ESC after the tested byte ends whatever sequence or pair it
      // left open, and ESC ) 0 undoes a switch to graphic mode.
      const std::string bytes = labelled_rows() + move_to(25, 79) + "x" + prefix +
                                static_cast<char>(value) + "\x1b)0" + move_to(9, 9) + "#";
      const auto s = screen_after(bytes);
      ASSERT_TRUE(cursor_in_range(s)) << "prefix " << prefix.size() << " byte " << value;
      ASSERT_EQ(cells_text(s, 9, 9, 9), "#") << "prefix " << prefix.size() << " byte " << value
                                             << "\n" << screen_dump(s);
    }
  }
}

TEST(StrayBytes, AResetParserForgetsAPendingLeadByte) {
  sansu::screen_reset();
  sansu::parser_reset();
  // The A is 0x41, which is a valid trail byte. If the lead byte outlived the reset, the two would
  // join into one wide character and no A would appear.
  sansu::parser_feed("\x82", 1);
  sansu::parser_reset();
  sansu::parser_feed("A", 1);
  EXPECT_EQ(row_text(sansu::screen, 1), "A");
}

// A parameter byte out of place (a marker or ':' after the digits) is still
// part of the sequence: the whole sequence should be swallowed up to its
// final byte, and it does nothing; once the rest of it ("2H", ">h") was
// printed as text at the cursor.
TEST(StrayBytes, ParameterByteOutOfPlaceSwallowsTheWholeSequence) {
  // Each sequence would do something visible if the misplaced byte were simply skipped or ended
  // it: move the cursor, clear the screen or leave its tail as text. "ab" rules out all of these.
  for (const char* sequence : {"\x1b[1:2H", "\x1b[1>h", "\x1b[2?J", "\x1b[1;2<m"}) {
    const auto s = screen_after(std::string("a") + sequence + "b");
    EXPECT_EQ(row_text(s, 1), "ab") << "after ESC " << sequence + 1 << "\n" << screen_dump(s);
  }
}

// ---------------------------------------------------------------------------
// Runs of characters go to the screen in one piece when they arrive in one
// write; one byte at a time every character takes the state machine's
// steps. Both must leave the same screen.

// Output of the kinds the program writes, and stray bytes, at random.
std::string random_stream(std::mt19937& random, std::size_t size) {
  // Gives 0 to n - 1, and n must be above zero. It uses the engine's output directly, which the
  // standard fixes for a given seed, while the results of a library distribution may differ
  // between platforms.
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string bytes;
  while (bytes.size() < size) {
    // Values 8, 9 and 10 fall to the default, so about three pieces in eleven are a single
    // arbitrary byte, which may cut into a pair or open an escape sequence.
    switch (pick(11)) {
      case 0:  // printable ASCII, often a long run
        // One run in four may reach 200 characters, enough to cross two row ends, and the others
        // stop at 12. The characters go from 0x20 to 0x7E, which leaves out delete.
        for (int n = 1 + pick(pick(4) == 0 ? 200 : 12); n > 0; --n) bytes += static_cast<char>(0x20 + pick(0x5F));
        break;
      case 1:  // whole two-byte characters
        for (int n = 1 + pick(50); n > 0; --n) {
          // Lead bytes come from both Shift-JIS ranges, 0x81 to 0x9F and 0xE0 to 0xFC. If graphic
          // mode is on, a 0x95 among them is a bar, and its second byte is then read by itself.
          bytes += static_cast<char>(pick(2) == 0 ? 0x81 + pick(0x1F) : 0xE0 + pick(0x1D));
          // The range is 0x40 to 0xFC and includes 0x7F, which is no trail byte, so now and then a
          // run has a broken pair in the middle.
          bytes += static_cast<char>(0x40 + pick(0xBD));
        }
        break;
      case 2:  // bar segments, in graphic mode or not
        bytes += pick(2) == 0 ? "\x1b)3" : "";
        bytes += std::string(static_cast<std::size_t>(1 + pick(12)), '\x95');
        break;
      case 3:
        bytes += pick(2) == 0 ? "\x1b)0" : "\x1b)3";
        break;
      case 4:
        // Rows run from 0 to 29 and columns from 0 to 89, so zeros and values past 25 and 80 turn
        // up and the clamping is exercised too.
        bytes += "\x1b[" + std::to_string(pick(30)) + ";" + std::to_string(pick(90)) + "H";
        break;
      case 5:
        bytes += "\n\r\b"[pick(3)];
        break;
      case 6:
        // A clear comes about once in 88 pieces, and otherwise this case adds nothing. Frequent
        // clears would wipe out differences before the final comparison could see them.
        if (pick(8) == 0) bytes += "\x1b[2J";
        break;
      case 7:  // single-byte half-width characters and other high bytes
        // 0xE0 to 0xFC are lead bytes, so part of these pair up with the byte after them instead
        // of standing alone.
        for (int n = 1 + pick(10); n > 0; --n) bytes += static_cast<char>(0xA0 + pick(0x60));
        break;
      default:  // any byte at all
        bytes += static_cast<char>(pick(256));
        break;
    }
  }
  return bytes;
}

// The cells are compared as raw bytes and not as text, so an old lead or trail byte left under a
// blank counts as a difference even though it would not show.
bool same_state(const sansu::screen_state& a, const sansu::screen_state& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.row == b.row &&
         a.column == b.column && a.wrap_pending == b.wrap_pending &&
         a.graphic_mode == b.graphic_mode && a.function_line_hidden == b.function_line_hidden;
}

TEST(RandomStreams, AtOnceInPiecesAndByteByByteLeaveTheSameScreen) {
  // The fixed seed gives the same streams on each run, so the stream number in a failure message
  // can be found again. The piece sizes below draw from the same generator, so changing how they
  // are drawn also changes each later stream.
  std::mt19937 random(20261220);
  for (int stream = 0; stream < 400; ++stream) {
    const std::string bytes = random_stream(random, 4000);
    // Kept as a value of its own, because the two runs below reset and overwrite the global screen
    // it is compared with.
    const sansu::screen_state at_once = screen_after(bytes);

    sansu::screen_reset();
    sansu::parser_reset();
    for (const char byte : bytes) sansu::parser_feed(&byte, 1);
    ASSERT_TRUE(same_state(sansu::screen, at_once))
        << "stream " << stream << " byte by byte:\n" << screen_dump(sansu::screen)
        << "at once:\n" << screen_dump(at_once);

    sansu::screen_reset();
    sansu::parser_reset();
    for (std::size_t done = 0; done < bytes.size();) {
      // Pieces are 1 to 97 bytes, cut to what is left, so each step moves forward and the loop
      // ends. The cuts fall anywhere, inside pairs, sequences and long runs, which joins the run
      // path and the byte-by-byte path within one stream.
      const std::size_t piece = std::min<std::size_t>(1 + random() % 97, bytes.size() - done);
      sansu::parser_feed(bytes.data() + done, piece);
      done += piece;
    }
    ASSERT_TRUE(same_state(sansu::screen, at_once)) << "stream " << stream << " in pieces";
  }
}

}  // namespace
