// Keys typed one at a time, as on a terminal: the program echoes the line
// and edits it, and counts full-width digits, space and minus as ASCII. The
// whole program runs on the memory host with its keys typed.
#include <gtest/gtest.h>

#include <string>

#include "console/host.h"
#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "tests/harness.h"

namespace {

using sansu::screen;
using sansu_test::row_text;
using sansu_test::screen_dump;

using sansu_test::cp932;

// The screen after the keys, typed.
sansu::screen_state typed(const std::string& keys) {
  sansu::memory.keys_typed = true;
  sansu::memory_run_program(keys.data(), keys.size());
  sansu::memory.keys_typed = false;
  return screen;
}

// A space written and a cell never written look the same.
bool blank(const sansu::screen_cell& c) {
  return c.kind == sansu::cell_blank || (c.kind == sansu::cell_narrow && c.lead == ' ');
}

// The same to see: every cell and the cursor.
bool same_screen(const sansu::screen_state& a, const sansu::screen_state& b) {
  if (a.row != b.row || a.column != b.column || a.wrap_pending != b.wrap_pending) return false;
  for (int r = 0; r < sansu::screen_rows; ++r)
    for (int c = 0; c < sansu::screen_columns; ++c) {
      const sansu::screen_cell& x = a.cells[r][c];
      const sansu::screen_cell& y = b.cells[r][c];
      if (blank(x) && blank(y)) continue;
      if (x.kind != y.kind || x.lead != y.lead || x.trail != y.trail) return false;
    }
  return true;
}

std::string cursor_of(const sansu::screen_state& s) {
  return "cursor " + std::to_string(s.row) + "," + std::to_string(s.column) +
         (s.wrap_pending ? " (wrap pending)" : "");
}

// Each full-width form counts as its ASCII character; every neighbour of
// them in code page 932 stays the character it is.
TEST(TypedKeys, FullWidthDigitsSpaceAndMinusFoldToAscii) {
  const struct {
    const char* typed;
    int code;  // 0: stays as typed
  } cases[] = {
      {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'},
      {"６", '6'}, {"７", '7'}, {"８", '8'}, {"９", '9'}, {"　", ' '}, {"－", '-'},
      {"／", 0},   {"：", 0},   {"Ａ", 0},   {"ｚ", 0},   {"、", 0},   {"＋", 0},
      {"＝", 0},   {"±", 0},    {"漢", 0},   {"ヴ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string bytes = cp932(c.typed);
    ASSERT_EQ(bytes.size(), 2u);
    sansu::typed_key key{static_cast<unsigned char>(bytes[0]), {bytes[0], bytes[1]}, 2};
    sansu::fold_fullwidth(key);
    if (c.code != 0) {
      EXPECT_EQ(key.code, c.code);
      EXPECT_EQ(key.length, 1);
      EXPECT_EQ(key.text[0], static_cast<char>(c.code));
    } else {
      EXPECT_EQ(key.code, static_cast<unsigned char>(bytes[0]));
      EXPECT_EQ(key.length, 2);
      EXPECT_EQ(std::string(key.text, 2), bytes);
    }
  }
}

// Typed with an input method left on: the menu's key and every digit full
// width, the numbers apart by an ideographic space.
TEST(TypedKeys, AnEntryTypedFullWidthIsWorkedAsTyped) {
  const sansu::screen_state s = typed(cp932("３１２３４５　６７８９０\r"));
  EXPECT_EQ(row_text(s, 2), "いくつ と いくつ　？　12345 67890") << screen_dump(s);
  EXPECT_EQ(row_text(s, 3), "12345 と 67890 の 最大公約数は 15") << screen_dump(s);
}

// A line holds 255 bytes; a byte more is dropped. Exercise 3, 12 and 18
// apart by spaces: the greatest common divisor of 12 and 18 is 6, of 12
// and 1 would be 1, of 12 and 180 would be 12.
TEST(TypedKeys, ALineHolds255Bytes) {
  const struct {
    const char* name;
    std::string line;
  } cases[] = {
      {"255 bytes, the last a digit", "12" + std::string(251, ' ') + "18"},
      {"256 bytes, the last dropped", "12" + std::string(251, ' ') + "180"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const sansu::screen_state s = typed("3" + c.line + "\r");
    bool found = false;
    for (int row = 1; row <= sansu::screen_rows; ++row)
      found = found || row_text(s, row) == "12 と 18 の 最大公約数は 6";
    EXPECT_TRUE(found) << screen_dump(s);
  }
}

// An edited line looks exactly as if it had been typed without the mistake:
// every cell and the cursor. Exercise 2 echoes after its question on row 2.
TEST(TypedKeys, AnEditedLineLooksAsIfTypedWithoutTheMistake) {
  const std::string wide = cp932("漢");
  std::string wides_28;
  for (int i = 0; i < 28; ++i) wides_28 += wide;
  const struct {
    const char* name;
    std::string edited;
    std::string straight;
  } cases[] = {
      {"Backspace over a narrow character", "24 x\b6", "24 6"},
      {"Backspace over a wide character", "24 " + wide + "\b6", "24 6"},
      {"Delete over a wide character", "24 " + wide + "\x7f" + "6", "24 6"},
      {"Backspace over two wide characters", "24 " + wide + wide + "\b\b6", "24 6"},
      {"Ctrl-U over narrow and wide characters", "29" + wide + "9" + wide + "\x15" + "4 6",
       "24 6"},
      // The 29th wide character does not fit in column 80 and goes to the
      // next row; rubbed out, the next key goes to column 80.
      {"Backspace over a wide character that went to the next row",
       "21" + wides_28 + wide + "\b" + "2", "21" + wides_28 + "2"},
      {"Backspace twice over the row's end", "21" + wides_28 + wide + "\b\b" + "2",
       "21" + wides_28.substr(0, 27 * 2) + "2"},
      {"Backspace over a narrow character in column 80", "21" + wides_28 + "7\b2",
       "21" + wides_28 + "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const sansu::screen_state edited = typed(c.edited);
    const sansu::screen_state straight = typed(c.straight);
    EXPECT_TRUE(same_screen(edited, straight))
        << "edited, " << cursor_of(edited) << ":\n"
        << screen_dump(edited) << "typed straight, " << cursor_of(straight) << ":\n"
        << screen_dump(straight);
  }
  // The case of the row's end is what it says: typed straight, the "2"
  // stands in column 80.
  const sansu::screen_state s = typed("21" + wides_28 + "2");
  EXPECT_EQ(sansu::screen_cell_at(2, 80).lead, '2') << screen_dump(s);
}

}  // namespace
