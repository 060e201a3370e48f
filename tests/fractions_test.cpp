// The four fraction exercises, run end to end through the built program:
// each worked screen is compared row by row with the layout the figures
// give, and refused entries must bring back the bare entry screen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using sansu_test::cells_text;
using sansu_test::row_text;
using sansu_test::run_sansu;
using sansu_test::screen_dump;

// Six segments, each one column wide by width_of, so a bar placed at column 47 fills 47 to 52.
const std::string bar = "──────";

std::string spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Columns a UTF-8 text takes on the screen: ASCII and bar segments one,
// every other character two.
int width_of(const std::string& text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length of the character, so the text must be valid UTF-8 and i
    // must stand on the start of a character; "─" and "９" both take three bytes.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The bytes of the whole character are compared, because "─" shares its length with the
    // two-column characters and must be told apart from them. "＝ ──" thus measures 2 + 1 + 1 + 1 =
    // 5.
    width += (lead < 0x80 || text.compare(i, length, "─") == 0) ? 1 : 2;
    i += length;
  }
  return width;
}

// One text expected on the screen, starting at a row and column.
struct placed {
  // Rows and columns count from 1, as on the screen; the column is that of the left half of the
  // first character.
  int row;
  int column;
  std::string text;
};
using picture = std::vector<placed>;

// The left operand is taken by value and extended, so neither argument changes. Order matters
// where texts overlap, since paint lets a later item overwrite an earlier one.
picture operator+(picture a, const picture& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The expected rows of a picture, blank where nothing is placed.
std::vector<std::string> paint(const picture& p) {
  // One row and one column more than the 25 by 80 screen, so that positions counted from 1 serve
  // as indexes directly. The indexing is unchecked: each item must lie in rows 1 to 25 and end by
  // column 80.
  std::vector<std::vector<std::string>> cells(26, std::vector<std::string>(81, " "));
  for (const auto& item : p) {
    int column = item.column;
    for (std::size_t i = 0; i < item.text.size();) {
      const auto lead = static_cast<unsigned char>(item.text[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const std::string ch = item.text.substr(i, length);
      const int w = width_of(ch);
      cells[item.row][column] = ch;
      // The right half of a two-column character becomes an empty string; left as a space, it
      // would add a blank to the joined row and shift the text after it.
      if (w == 2) cells[item.row][column + 1] = "";
      column += w;
      i += length;
    }
  }
  std::vector<std::string> rows(26);
  for (int row = 1; row <= 25; ++row) {
    std::string text;
    for (int column = 1; column <= 80; ++column) text += cells[row][column];
    // Trailing blanks are cut so that the rows compare equal to what row_text gives. A row without
    // any text yields npos and becomes the empty string.
    const std::size_t end = text.find_last_not_of(' ');
    rows[row] = end == std::string::npos ? std::string() : text.substr(0, end + 1);
  }
  return rows;
}

// Full-width digits of a small number.
std::string wide(int value) {
  // Indexed by the decimal digit, so the value must not be negative: a minus sign would index
  // outside the table. 12 becomes "１２", four columns wide.
  static const char* const digits[] = {"０", "１", "２", "３", "４",
                                       "５", "６", "７", "８", "９"};
  const std::string decimal = std::to_string(value);
  std::string text;
  for (char ch : decimal) text += digits[ch - '0'];
  return text;
}

// A number right-aligned in the four columns from first_column on (numbers
// of one or two digits).
placed in_four(int row, int first_column, int value) {
  // One digit lands two columns in, two digits fill the field: in_four(11, 48, 1) gives column 50.
  // Three or more digits would start left of the field, which is why the tests with longer numbers
  // place their texts by hand.
  const std::string text = wide(value);
  return {row, first_column + 4 - width_of(text), text};
}

// The layout of the figures at origin (c, r), for numbers of one or two
// digits: numerators over columns c + 8 to c + 11 and c + 25 to c + 28,
// whole parts in c + 2 to c + 5 and c + 19 to c + 22, bars from c + 7 and
// c + 24, the operator in c + 15.
picture fraction(int c, int r, int whole, int denominator, int numerator) {
  // The arguments follow the order of typing, whole part, denominator, numerator, not the order
  // from top to bottom. With origin (40, 10) the numerator 1 stands in row 11 at column 50, the
  // bar in row 12 from column 47, the denominator in row 13.
  picture p = {in_four(r + 1, c + 8, numerator), {r + 2, c + 7, bar},
               in_four(r + 3, c + 8, denominator)};
  // A whole part of zero is left out beside a fraction; only whole_number draws a zero.
  if (whole != 0) p.push_back(in_four(r + 2, c + 2, whole));
  return p;
}

// Uses the whole-part columns of fraction, so a whole result stands where the whole part of a
// mixed number would. A zero is drawn, as for a difference of nothing.
picture whole_number(int c, int r, int whole) { return {in_four(r + 2, c + 2, whole)}; }

// The second fraction repeats the first one 17 columns further right: at origin column 6 the bars
// start at 13 and 30, with the sign at 21. An empty sign paints nothing, which joined relies on to
// put its own word elsewhere.
picture pair(int c, int r, const char* sign, int a1, int b1, int c1, int a2, int b2,
             int c2) {
  picture p = fraction(c, r, a1, b1, c1);
  p.push_back({r + 2, c + 15, sign});
  p.push_back(in_four(r + 1, c + 25, c2));
  p.push_back({r + 2, c + 24, bar});
  p.push_back(in_four(r + 3, c + 25, b2));
  if (a2 != 0) p.push_back(in_four(r + 2, c + 19, a2));
  return p;
}

// A whole number beside a fraction: the whole number stands on the middle
// row where its numerator would stand.
picture whole_then_fraction(int c, int r, const char* sign, int a1, int a2, int b2, int c2) {
  picture p = {in_four(r + 2, c + 8, a1), {r + 2, c + 15, sign}};
  // Shifting the origin by 17 gives the same columns that pair uses for its second fraction, so
  // both layouts line up.
  const picture second = fraction(c + 17, r, a2, b2, c2);
  return p + second;
}

// Mirror of whole_then_fraction: the second term stands in the numerator columns of the second
// fraction, from c + 25, but on the middle row, and no second bar is drawn.
picture fraction_then_whole(int c, int r, const char* sign, int a1, int b1, int c1, int a2) {
  picture p = fraction(c, r, a1, b1, c1);
  p.push_back({r + 2, c + 15, sign});
  p.push_back(in_four(r + 2, c + 25, a2));
  return p;
}

// The "＝" of a step of a working at origin row r.
picture equals(int r) { return {{r + 2, 39, "＝"}}; }

picture closing(int row) { return {{row, 1, "＞"}}; }

// The screen an exercise starts with: title, entry figure and prompt.
struct entry_screen {
  // The menu key that opens the exercise; rows holds screen rows 1 to 4, and prompt begins row 5
  // with the typed text following its two trailing blanks.
  char key;
  std::string rows[4];
  std::string prompt;
};

const entry_screen reduce_screen = {
    '4', {"４）約　　　分", "  C", "────", "  B"}, " B C  "};
const entry_screen common_screen = {
    '5', {"５）通　　　分", " C1    C2", "────  ────", " B1    B2"}, "B1 C1 B2 C2  "};
const entry_screen add_screen = {
    '6', {"６）た　し　算", "   C1       C2", "A1──── + A2────", "   B1       B2"},
    "A1 B1 C1 A2 B2 C2  "};
// The entry figure shows an ASCII "-", while the worked problem and its steps show the full-width
// "－"; addition differs in the same way. The two must not be unified here.
const entry_screen subtract_screen = {
    '7', {"７）ひ　き　算", "   C1       C2", "A1──── - A2────", "   B1       B2"},
    "A1 B1 C1 A2 B2 C2  "};

// The exercise's key, the typed lines, then Escape back to the menu and
// Escape to end. The screens are: the one before start, the menu, one per
// entry, the menu.
sansu_test::program_run run_exercise(const entry_screen& screen,
                                     std::initializer_list<std::string> lines) {
  std::string keys(1, screen.key);
  // The newline is the Enter key, so an empty line is an entry of its own, with nothing typed.
  for (const auto& line : lines) keys += line + "\n";
  keys += "\x1b\x1b";
  return run_sansu(keys);
}

void expect_entry_rows(const sansu::screen_state& s, const entry_screen& screen,
                       const std::string& typed) {
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(row_text(s, row), screen.rows[row - 1]) << screen_dump(s);
  }
  const std::string prompt_row = screen.prompt + typed;
  // Trimmed like the rows of the screen: with nothing typed, the prompt's own trailing blanks
  // would otherwise make the comparison fail.
  EXPECT_EQ(row_text(s, 5), prompt_row.substr(0, prompt_row.find_last_not_of(' ') + 1))
      << screen_dump(s);
}

// Rows 6 to 25 of the worked screen are exactly the picture, and the cursor
// stands behind the closing "＞".
void expect_working(const sansu::screen_state& s, const picture& p, int prompt_row) {
  // The closing mark is added here, so the pictures of the cases leave it out. Since blank rows
  // are compared too, a leftover or extra text anywhere below the entry fails the test.
  const auto rows = paint(p + closing(prompt_row));
  for (int row = 6; row <= 25; ++row) {
    EXPECT_EQ(row_text(s, row), rows[row]) << "row " << row << "\n" << screen_dump(s);
  }
  EXPECT_EQ(s.row, prompt_row);
  // The "＞" fills columns 1 and 2, so the cursor waits in column 3.
  EXPECT_EQ(s.column, 3);
  EXPECT_FALSE(s.graphic_mode);
}

struct worked_case {
  std::string entry;
  picture working;
  // A reduction, addition or subtraction step with origin row r occupies r + 1 to r + 3 and the
  // mark stands in r + 4. In the common denominator exercise the mark shares row 15 with the
  // denominators of the result, and after "約分できません" it shares row 13 with the denominator of the
  // problem.
  int prompt_row;
};

void check_worked(const entry_screen& screen, const std::vector<worked_case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto run = run_exercise(screen, {c.entry});
    // A fatal check, because screens[2] is read next. It leaves check_worked at once, so the cases
    // after a failing one are not run.
    ASSERT_EQ(run.screens.size(), 4u) << "the entry was refused";
    const auto& worked = run.screens[2];
    expect_entry_rows(worked, screen, c.entry);
    expect_working(worked, c.working, c.prompt_row);
    EXPECT_EQ(run.exit_status, 0);
  }
}

// Each refused entry brings back the bare entry screen; the good entry
// typed after it is then worked.
void check_refused(const entry_screen& screen, const std::vector<std::string>& refused,
                   const std::string& good, int good_prompt_row) {
  for (const auto& entry : refused) {
    SCOPED_TRACE("refused: " + entry);
    // Both entries go into one run, which shows that a refusal leaves the exercise ready for the
    // next entry. That makes five screens: the refused entry is at index 2, the good one at index
    // 3.
    const auto run = run_exercise(screen, {entry, good});
    ASSERT_EQ(run.screens.size(), 5u);
    const auto& again = run.screens[2];
    expect_entry_rows(again, screen, entry);
    for (int row = 6; row <= 25; ++row) EXPECT_EQ(row_text(again, row), "") << screen_dump(again);
    const auto& worked = run.screens[3];
    expect_entry_rows(worked, screen, good);
    // Only the closing mark of the good entry is checked; its full working is a case of the
    // exercise's check_worked test, so a good entry chosen here should also be listed there.
    EXPECT_EQ(cells_text(worked, good_prompt_row, 1, 2), "＞") << screen_dump(worked);
  }
}

// ---- Reduction ----

picture reduce_input(int denominator, int numerator) {
  // Origin (20, 10) puts the bar in row 12 at columns 27 to 32, level with the "＝" of the result.
  return fraction(20, 10, 0, denominator, numerator);
}
picture reduced_to(int denominator, int numerator) {
  return equals(10) + fraction(40, 10, 0, denominator, numerator);
}
picture reduced_to_whole(int whole) { return equals(10) + whole_number(40, 10, whole); }
// Takes the place of the "＝", in row 12 from column 39, so no result is drawn beside it.
const picture cannot_reduce = {{12, 39, "約分できません"}};

// The denominator is typed first: "3 6" is 6/3 and gives 2, "12 8" is 8/12 and gives 2/3. An
// improper result stays a fraction, as 6/4 becomes 3/2, and a denominator of 1 gives a whole
// number even though nothing can be cancelled. A surplus third number is ignored.
TEST(Reduce, ShowsTheWholeNumberTheReducedFractionOrTheMessage) {
  check_worked(reduce_screen,
               {
                   {"3 6", reduce_input(3, 6) + reduced_to_whole(2), 14},
                   {"4 2", reduce_input(4, 2) + reduced_to(2, 1), 14},
                   {"4 7", reduce_input(4, 7) + cannot_reduce, 13},
                   {"5 5", reduce_input(5, 5) + reduced_to_whole(1), 14},
                   {"1 9", reduce_input(1, 9) + reduced_to_whole(9), 14},
                   {"12 8", reduce_input(12, 8) + reduced_to(3, 2), 14},
                   {"4 6", reduce_input(4, 6) + reduced_to(2, 3), 14},
                   {"3 4 5", reduce_input(3, 4) + cannot_reduce, 13},
               });
}

// The columns are literals here, so an error in the offsets of fraction or in_four cannot hide a
// wrong screen.
TEST(Reduce, ThePartsOfTheResultStandInTheirColumns) {
  const auto run = run_exercise(reduce_screen, {"3 6"});
  const auto& s = run.screens[2];
  EXPECT_EQ(cells_text(s, 12, 39, 40), "＝");
  EXPECT_EQ(cells_text(s, 12, 44, 45), "２");
  const auto halves = run_exercise(reduce_screen, {"4 2"});
  const auto& h = halves.screens[2];
  EXPECT_EQ(cells_text(h, 11, 50, 51), "１");
  EXPECT_EQ(cells_text(h, 12, 47, 52), bar);
  EXPECT_EQ(cells_text(h, 13, 50, 51), "２");
}

// Six digits take twelve columns, so they are placed by hand at column 28, the start of the field,
// instead of through in_four. 499999/999998 cancels by 499999 to 1/2.
TEST(Reduce, SixDigitTermsAreWorked) {
  check_worked(reduce_screen,
               {
                   {"999999 999999",
                    picture{{11, 28, "９９９９９９"}, {12, 27, bar}, {13, 28, "９９９９９９"}} +
                        reduced_to_whole(1),
                    14},
                   {"999998 499999",
                    picture{{11, 28, "４９９９９９"}, {12, 27, bar}, {13, 28, "９９９９９８"}} +
                        reduced_to(2, 1),
                    14},
               });
}

// Missing terms, zero in either place, a negative number and seven digits in either place are each
// tried; the empty string is Enter alone.
TEST(Reduce, RefusesMissingZeroNegativeAndSevenDigitNumbers) {
  check_refused(reduce_screen, {"0 3", "3 0", "-4 2", "3", "", "1000000 1", "1 1000000"},
                "3 6", 14);
}

// ---- Common denominator ----

// Two fractions joined by "と" on the band at origin row r.
picture joined(int r, int b1, int c1, int b2, int c2) {
  // The word stands at column 40, not at the sign column 37 of pair, hence the empty sign. With
  // origin column 22 the bars fill 29 to 34 and 46 to 51.
  picture p = pair(22, r, "", 0, b1, c1, 0, b2, c2);
  p.push_back({r + 2, 40, "と"});
  return p;
}
// The type is spelled out because a bare braced list cannot be an operand of +. The problem uses
// rows 9 to 11 and this result rows 13 to 15, with its "＝" at the left instead of in column 39.
picture brought_to(int b1, int c1, int b2, int c2) {
  return picture{{14, 21, "＝"}} + joined(12, b1, c1, b2, c2);
}
const picture same_denominators = {{14, 25, "分母が同じなので 前と変わりません"}};

// The least common multiple is wanted, not the product: 1/4 and 1/6 become 3/12 and 2/12, not
// 24ths. Fractions are not reduced beforehand, so 2/4 and 3/6 become 6/12 each. Equal denominators
// bring the message instead, and a fifth number is ignored.
TEST(CommonDenominator, BringsBothFractionsToTheLeastCommonDenominator) {
  check_worked(common_screen,
               {
                   {"2 1 3 1", joined(8, 2, 1, 3, 1) + brought_to(6, 3, 6, 2), 15},
                   {"4 1 6 1", joined(8, 4, 1, 6, 1) + brought_to(12, 3, 12, 2), 15},
                   {"6 1 3 1", joined(8, 6, 1, 3, 1) + brought_to(6, 1, 6, 2), 15},
                   {"4 2 6 3", joined(8, 4, 2, 6, 3) + brought_to(12, 6, 12, 6), 15},
                   {"2 3 4 5", joined(8, 2, 3, 4, 5) + brought_to(4, 6, 4, 5), 15},
                   {"3 1 3 2", joined(8, 3, 1, 3, 2) + same_denominators, 15},
                   {"1 1 1 1", joined(8, 1, 1, 1, 1) + same_denominators, 15},
                   {"2 1 3 1 9", joined(8, 2, 1, 3, 1) + brought_to(6, 3, 6, 2), 15},
               });
}

// Between the bars lie columns 35 to 45: five blanks, the word in 40 and 41, four blanks.
TEST(CommonDenominator, TheWordAndStandsBetweenTheBars) {
  const auto run = run_exercise(common_screen, {"2 1 3 1"});
  const auto& s = run.screens[2];
  EXPECT_EQ(cells_text(s, 10, 29, 51), bar + "     と    " + bar);
  EXPECT_EQ(cells_text(s, 14, 21, 51), "＝      " + bar + "     と    " + bar);
}

// Between the two four-column fields lie 13 columns. In row 11 the number 999999 fills 30 to 41,
// so the second field starts at 42 + 13 = 55 instead of 47, and a single digit right-aligned in it
// stands at 57. In row 13 the first number is short, so 333333 keeps column 47.
TEST(CommonDenominator, SixDigitNumbersAreWorkedAndLongerOnesRefused) {
  // 999999 is the common denominator and 333333 the scaled numerator; a
  // number of three or more characters pushes the rest of its row right.
  check_worked(common_screen,
               {
                   {"999999 1 3 1",
                    picture{{9, 32, "１"},
                            {9, 49, "１"},
                            {10, 29, bar},
                            {10, 40, "と"},
                            {10, 46, bar},
                            {11, 30, "９９９９９９"},
                            {11, 57, "３"},
                            {14, 21, "＝"},
                            {13, 32, "１"},
                            {13, 47, "３３３３３３"},
                            {14, 29, bar},
                            {14, 40, "と"},
                            {14, 46, bar},
                            {15, 30, "９９９９９９"},
                            {15, 55, "９９９９９９"}},
                    15},
                   {"999999 999999 999999 1",
                    picture{{9, 30, "９９９９９９"},
                            {9, 57, "１"},
                            {10, 29, bar},
                            {10, 40, "と"},
                            {10, 46, bar},
                            {11, 30, "９９９９９９"},
                            {11, 55, "９９９９９９"}} +
                        same_denominators,
                    15},
               });
  // The last entry has equal denominators and would need no scaling, so it is the length of the
  // typed number itself that is refused.
  check_refused(common_screen,
                {"999999 1 999998 1",  // common denominator of twelve digits
                 "999999 1 3 4",       // 1333332 as the scaled numerator
                 "1000000 1 1000000 1"},
                "2 1 3 1", 15);
}

TEST(CommonDenominator, RefusesMissingZeroAndNegativeNumbers) {
  check_refused(common_screen, {"0 1 2 1", "2 0 3 1", "2 1 3 -1", "2 1 3"}, "2 1 3 1", 15);
}

// ---- Addition ----

picture problem_plus(int a1, int b1, int c1, int a2, int b2, int c2) {
  return pair(6, 7, "＋", a1, b1, c1, a2, b2, c2);
}
// Both fractions of the step share the denominator b, which is why it is passed once. The bars
// stand at columns 47 and 64.
picture step_pair_plus(int r, int a1, int b, int c1, int a2, int c2) {
  return equals(r) + pair(40, r, "＋", a1, b, c1, a2, b, c2);
}
picture step_fraction(int r, int whole, int denominator, int numerator) {
  return equals(r) + fraction(40, r, whole, denominator, numerator);
}
picture step_whole(int r, int whole) { return equals(r) + whole_number(40, r, whole); }

// Steps follow every four rows, and a step that would change nothing is left out. 1/2 + 5/6 shows
// all four: 3/6 + 5/6, then 8/6, then 1 2/6, then 1 1/3, with the mark in row 23. With equal
// denominators the first is dropped: 1/4 + 1/4 goes straight to 2/4, then 1/2.
TEST(Add, WorksEachStepThatChangesSomething) {
  // A numerator of zero makes the term a whole number whatever its denominator: "2 5 0" is worked
  // as 2. A seventh number is ignored.
  check_worked(
      add_screen,
      {
          {"1 2 1 2 3 2",
           problem_plus(1, 2, 1, 2, 3, 2) + step_pair_plus(7, 1, 6, 3, 2, 4) +
               step_fraction(11, 3, 6, 7) + step_fraction(15, 4, 6, 1),
           19},
          {"0 2 1 0 6 5",
           problem_plus(0, 2, 1, 0, 6, 5) + step_pair_plus(7, 0, 6, 3, 0, 5) +
               step_fraction(11, 0, 6, 8) + step_fraction(15, 1, 6, 2) +
               step_fraction(19, 1, 3, 1),
           23},
          {"0 2 1 0 2 1",
           problem_plus(0, 2, 1, 0, 2, 1) + step_fraction(7, 0, 2, 2) + step_whole(11, 1), 15},
          {"0 4 1 0 4 1",
           problem_plus(0, 4, 1, 0, 4, 1) + step_fraction(7, 0, 4, 2) +
               step_fraction(11, 0, 2, 1),
           15},
          {"2 0 0 0 3 1", whole_then_fraction(6, 7, "＋", 2, 0, 3, 1) + step_fraction(7, 2, 3, 1),
           11},
          {"2 5 0 1 2 1", whole_then_fraction(6, 7, "＋", 2, 1, 2, 1) + step_fraction(7, 3, 2, 1),
           11},
          {"0 2 3 0 2 3",
           problem_plus(0, 2, 3, 0, 2, 3) + step_fraction(7, 0, 2, 6) + step_whole(11, 3), 15},
          {"1 2 1 2 3 2 9",
           problem_plus(1, 2, 1, 2, 3, 2) + step_pair_plus(7, 1, 6, 3, 2, 4) +
               step_fraction(11, 3, 6, 7) + step_fraction(15, 4, 6, 1),
           19},
          // The denominator typed for a whole number is discarded, however long.
          {"3 1234567 0 1 2 1",
           whole_then_fraction(6, 7, "＋", 3, 1, 2, 1) + step_fraction(7, 4, 2, 1), 11},
          {"3 4 1 2 0 0",
           fraction_then_whole(6, 7, "＋", 3, 4, 1, 2) + step_fraction(7, 5, 4, 1), 11},
      });
}

TEST(Add, TheProblemAndTheFirstStepStandInTheirColumns) {
  const auto run = run_exercise(add_screen, {"1 2 1 2 3 2"});
  const auto& s = run.screens[2];
  EXPECT_EQ(cells_text(s, 8, 16, 17), "１");
  EXPECT_EQ(cells_text(s, 9, 10, 11), "１");
  EXPECT_EQ(cells_text(s, 9, 13, 18), bar);
  EXPECT_EQ(cells_text(s, 9, 21, 22), "＋");
  EXPECT_EQ(cells_text(s, 9, 30, 35), bar);
  EXPECT_EQ(cells_text(s, 9, 39, 40), "＝");
  EXPECT_EQ(cells_text(s, 9, 44, 45), "１");
  EXPECT_EQ(cells_text(s, 8, 50, 51), "３");
  EXPECT_EQ(cells_text(s, 10, 67, 68), "６");
  EXPECT_EQ(cells_text(s, 13, 44, 45), "３");
  EXPECT_EQ(cells_text(s, 17, 44, 45), "４");
}

// A term must not be zero, two whole numbers are not accepted, and a zero denominator is refused
// when its numerator is not zero. Five numbers are too few, and the last four entries put a minus
// sign on different terms.
TEST(Add, RefusesTheEntriesItsRulesExclude) {
  check_refused(add_screen,
                {"0 2 0 1 2 1", "1 2 1 0 3 0", "1 0 0 2 0 0", "1 0 1 1 2 1", "1 2 1 1 0 1",
                 "1 2 1 2 3", "", "-1 2 1 1 2 1", "1 2 -1 1 2 1", "1 -2 1 1 2 1",
                 "1 2 1 1 2 -1"},
                "0 2 1 0 2 1", 15);
}

// The limit holds for each number of the working, not just for the entry, and the whole entry is
// refused: even where the large number would appear in a late step, as the carry from 999999 2/2
// does, none of the earlier steps is shown.
TEST(Add, RefusesAnEntryWhoseWorkingNeedsASevenDigitNumber) {
  check_refused(add_screen,
                {"1000000 2 1 0 2 1",  // an entry
                 "999999 2 1 0 2 1",   // the carry gives 1000000
                 "0 999 1 0 1003 1",   // the common denominator 1001997
                 "0 2 999999 0 2 1",   // the sum's numerator 1000000
                 "0 3 999999 0 6 1"},  // the scaled numerator 1999998
                "0 2 1 0 2 1", 15);
}

// A step beside the problem starts in column 41: two six-digit terms on one
// of its rows would run past column 80.
TEST(Add, RefusesAnEntryWhoseStepWouldRunPastTheLastColumn) {
  // These numbers keep to six digits, so it is the width that refuses them. The first field starts
  // at column 48: twelve columns, the gap of 13 and twelve more end in column 84.
  check_refused(add_screen,
                {"1 999 1 1 998 1",   // the common denominator 997002 twice
                 "0 999 1 0 1001 1",  // 999999 twice
                 "0 99999 1 0 2 1"},  // 199998 twice
                "0 2 1 0 2 1", 15);
}

TEST(Add, WorksTheLargestNumbersThatStillFit) {
  {
    // 999998 2/2 carries to 999999, the largest whole number of six digits. It fills columns 42 to
    // 53 of the second step.
    const auto run = run_exercise(add_screen, {"999998 2 1 0 2 1"});
    ASSERT_EQ(run.screens.size(), 4u);
    const auto& s = run.screens[2];
    EXPECT_EQ(cells_text(s, 13, 39, 53), "＝ ９９９９９９") << screen_dump(s);
    EXPECT_EQ(cells_text(s, 15, 1, 2), "＞");
    EXPECT_EQ(row_text(s, 16), "");
  }
  {
    // 99990 is the least common multiple of 99 and 1010; the row of the
    // common denominators ends in column 80.
    const auto run = run_exercise(add_screen, {"0 99 1 0 1010 1"});
    ASSERT_EQ(run.screens.size(), 4u);
    const auto& s = run.screens[2];
    // Seven blanks lead to column 48; 10 + 13 + 10 columns from there end exactly in 80.
    EXPECT_EQ(cells_text(s, 10, 41, 80), spaces(7) + "９９９９０" + spaces(13) + "９９９９０")
        << screen_dump(s);
    // The row above is filled to its last column, so this one must stay blank: nothing may wrap or
    // scroll.
    EXPECT_EQ(row_text(s, 11), "");
    // The scaled numerators are 1010 and 99, and their sum 1109 shares no factor with 99990, so
    // this is the last step.
    EXPECT_EQ(cells_text(s, 12, 48, 55), "１１０９");
    EXPECT_EQ(cells_text(s, 13, 39, 52), "＝      " + bar);
    EXPECT_EQ(cells_text(s, 14, 48, 57), "９９９９０");
    EXPECT_EQ(cells_text(s, 15, 1, 2), "＞");
  }
}

// ---- Subtraction ----

picture problem_minus(int a1, int b1, int c1, int a2, int b2, int c2) {
  return pair(6, 7, "－", a1, b1, c1, a2, b2, c2);
}
picture step_pair_minus(int r, int a1, int b, int c1, int a2, int c2) {
  return equals(r) + pair(40, r, "－", a1, b, c1, a2, b, c2);
}

// When the first numerator is too small, units are borrowed from its whole part: 3 3/12 - 10/12
// becomes 2 15/12 - 10/12. As many are taken as needed: 5 1/3 - 7/3 borrows two and becomes 3 7/3
// - 7/3. A whole number is opened the same way, 3 becoming 2 2/2, and a difference of nothing is
// shown as 0.
TEST(Subtract, WorksEachStepThatChangesSomething) {
  check_worked(
      subtract_screen,
      {
          {"2 4 1 1 4 3",
           problem_minus(2, 4, 1, 1, 4, 3) + step_pair_minus(7, 1, 4, 5, 1, 3) +
               step_fraction(11, 0, 4, 2) + step_fraction(15, 0, 2, 1),
           19},
          {"0 2 1 0 3 1",
           problem_minus(0, 2, 1, 0, 3, 1) + step_pair_minus(7, 0, 6, 3, 0, 2) +
               step_fraction(11, 0, 6, 1),
           15},
          {"3 4 1 0 6 5",
           problem_minus(3, 4, 1, 0, 6, 5) + step_pair_minus(7, 3, 12, 3, 0, 10) +
               step_pair_minus(11, 2, 12, 15, 0, 10) + step_fraction(15, 2, 12, 5),
           19},
          {"1 2 1 1 2 1", problem_minus(1, 2, 1, 1, 2, 1) + step_whole(7, 0), 11},
          {"3 0 0 1 2 1",
           whole_then_fraction(6, 7, "－", 3, 1, 2, 1) + step_pair_minus(7, 2, 2, 2, 1, 1) +
               step_fraction(11, 1, 2, 1),
           15},
          {"2 3 2 1 0 0",
           fraction_then_whole(6, 7, "－", 2, 3, 2, 1) + step_fraction(7, 1, 3, 2), 11},
          {"5 3 1 0 3 7",
           problem_minus(5, 3, 1, 0, 3, 7) + step_pair_minus(7, 3, 3, 7, 0, 7) +
               step_whole(11, 3),
           15},
          {"1 3 7 0 3 1",
           problem_minus(1, 3, 7, 0, 3, 1) + step_fraction(7, 1, 3, 6) + step_whole(11, 3), 15},
          {"0 1 2 0 4 2",
           problem_minus(0, 1, 2, 0, 4, 2) + step_pair_minus(7, 0, 4, 8, 0, 2) +
               step_fraction(11, 0, 4, 6) + step_fraction(15, 1, 4, 2) +
               step_fraction(19, 1, 2, 1),
           23},
          {"2 4 1 1 4 3 9",
           problem_minus(2, 4, 1, 1, 4, 3) + step_pair_minus(7, 1, 4, 5, 1, 3) +
               step_fraction(11, 0, 4, 2) + step_fraction(15, 0, 2, 1),
           19},
          // Whole number minus a fraction without whole part.
          {"3 0 0 0 4 1",
           whole_then_fraction(6, 7, "－", 3, 0, 4, 1) + step_pair_minus(7, 2, 4, 4, 0, 1) +
               step_fraction(11, 2, 4, 3),
           15},
      });
}

// A negative difference is refused, but so is a first whole part smaller than the second even
// where the value would suffice: "1 2 5 2 2 1" is 1 5/2 - 2 1/2, which is 1. Subtracting zero and
// subtracting one whole number from another are refused as well.
TEST(Subtract, RefusesTheEntriesItsRulesExclude) {
  check_refused(subtract_screen,
                {"1 2 1 2 2 1", "1 2 5 2 2 1", "3 2 1 0 0 0", "4 0 0 2 0 0", "2 0 1 1 2 1",
                 "2 2 1 1 0 1", "2 3 1 2 3 2", "2 3 1 2 3", "", "2 3 -1 1 3 1",
                 "2 -3 1 1 3 1", "2 3 1 -1 3 1", "2 3 1 1 3 -1"},
                "1 2 1 1 2 1", 11);
}

// Borrowing adds the denominator to the numerator, so 1 + 999999 reaches seven digits although
// each typed number has six. The last entry differs: whole parts and denominators are equal and
// 999998 is less than 999999.
TEST(Subtract, RefusesAnEntryWhoseWorkingNeedsASevenDigitNumber) {
  check_refused(subtract_screen,
                {"1000000 2 1 0 2 1",                       // an entry
                 "5 999999 1 0 999999 999999",              // borrowing gives 1000000
                 "0 999 1 0 1003 1",                        // common denominator 1001997
                 "999999 999999 999998 999999 999999 999999"},  // the smaller minuend
                "1 2 1 1 2 1", 11);
}

TEST(Subtract, RefusesAnEntryWhoseStepWouldRunPastTheLastColumn) {
  // Borrowing here gives 1 + 999998 = 999999, still six digits, but beside 999998 the row would
  // end in column 84.
  check_refused(subtract_screen,
                {"5 999998 1 0 999998 999998",  // borrowing: 999999 and 999998 on one row
                 "1 999 1 0 998 1"},            // the common denominator 997002 twice
                "1 2 1 1 2 1", 11);
}

TEST(Subtract, WorksTheLargestNumbersThatStillFit) {
  {
    // The borrowing step's numerators, 99999 and 99998, end in column 80.
    const auto run = run_exercise(subtract_screen, {"5 99998 1 0 99998 99998"});
    ASSERT_EQ(run.screens.size(), 4u);
    const auto& s = run.screens[2];
    EXPECT_EQ(cells_text(s, 8, 41, 80), spaces(7) + "９９９９９" + spaces(13) + "９９９９８")
        << screen_dump(s);
    EXPECT_EQ(row_text(s, 11), "");
    EXPECT_EQ(cells_text(s, 12, 50, 51), "１");
    // After borrowing, 4 99999/99998 - 99998/99998 leaves 4 1/99998. The whole part keeps columns
    // 44 and 45 and the bar starts at 47, since only the denominator is long.
    EXPECT_EQ(cells_text(s, 13, 39, 52), "＝   ４ " + bar);
    EXPECT_EQ(cells_text(s, 14, 48, 57), "９９９９８");
    EXPECT_EQ(cells_text(s, 15, 1, 2), "＞");
    EXPECT_EQ(row_text(s, 16), "");
  }
  {
    // Equal terms give 0 in the first step, and its "＝" must stand in column 39 even beside a
    // problem with six-digit whole parts.
    const auto run = run_exercise(subtract_screen, {"999999 999999 1 999999 999999 1"});
    ASSERT_EQ(run.screens.size(), 4u);
    const auto& s = run.screens[2];
    EXPECT_EQ(cells_text(s, 9, 39, 45), "＝   ０") << screen_dump(s);
    EXPECT_EQ(cells_text(s, 11, 1, 2), "＞");
  }
}

}  // namespace
