// Each exercise's working, worked out without drawing: the figures of the
// problem and its steps, the tag of each step and the place each is drawn
// at; measuring a figure leaves the slots as they were; and how an entry
// line ends, on the memory host.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "entry/number_entry.h"
#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/reduce.h"
#include "fractions/working.h"
#include "hosts/memory/memory_host.h"
#include "tests/harness.h"

namespace {

using sansu::figure_fraction;
using sansu::figure_numbers;
using sansu::figure_pair;
using sansu::figure_pair_one_whole;
using sansu::figure_whole;

// One figure of a working as the test expects it: its step, its kind, the
// numbers (whole, denominator, numerator) of each operand, and its origin.
struct expected_figure {
  sansu::working_step step;
  sansu::figure_kind kind;
  std::int64_t first[3];
  std::int64_t second[3];
  int col;
  int row;
};

struct working_case {
  const char* name;
  char exercise;  // '4', '5', '6' or '7'
  std::vector<std::int32_t> entry;  // as typed
  bool works;
  std::vector<expected_figure> figures;
};

void PrintTo(const working_case& c, std::ostream* os) { *os << c.name; }

bool work_out(const working_case& c, sansu::working& w) {
  std::vector<std::int32_t> n = c.entry;
  switch (c.exercise) {
    case '4': return sansu::work_out_reduce(n[0], n[1], w);
    case '5': return sansu::work_out_common_denominator(n[0], n[1], n[2], n[3], w);
    case '6': return sansu::addition_rules_hold(n.data()) && sansu::work_out_mixed(n.data(), false, w);
    case '7': return sansu::subtraction_rules_hold(n.data()) && sansu::work_out_mixed(n.data(), true, w);
  }
  return false;
}

class Working : public testing::TestWithParam<working_case> {};

TEST_P(Working, HoldsTheFiguresStepsAndPlacesOfTheExercise) {
  const auto& c = GetParam();
  sansu::working w{};
  ASSERT_EQ(work_out(c, w), c.works);
  if (!c.works) return;
  ASSERT_EQ(w.count, static_cast<int>(c.figures.size()));
  for (int i = 0; i < w.count; ++i) {
    SCOPED_TRACE(testing::Message() << "figure " << i);
    const expected_figure& e = c.figures[static_cast<std::size_t>(i)];
    const figure_numbers& f = w.figures[static_cast<std::size_t>(i)];
    EXPECT_EQ(w.steps[static_cast<std::size_t>(i)], e.step);
    EXPECT_EQ(f.kind, e.kind);
    EXPECT_EQ(f.first.whole, e.first[0]);
    EXPECT_EQ(f.first.denominator, e.first[1]);
    EXPECT_EQ(f.first.numerator, e.first[2]);
    if (e.kind == figure_pair || e.kind == figure_pair_one_whole) {
      EXPECT_EQ(f.second.whole, e.second[0]);
      EXPECT_EQ(f.second.denominator, e.second[1]);
      EXPECT_EQ(f.second.numerator, e.second[2]);
    }
    std::int16_t col = -1;
    std::int16_t row = -1;
    sansu::figure_origin(w, i, col, row);
    EXPECT_EQ(col, e.col);
    EXPECT_EQ(row, e.row);
  }
}

// The places: exercise 4 from column 21 on rows 11 to 13, its result after
// the "＝" of column 39; exercise 5 from column 23, the problem on rows 9
// to 11 and the common denominator on rows 13 to 15; exercises 6 and 7 the
// problem from column 7 on rows 8 to 10, the first step beside it from
// column 41, every later one four rows lower.
INSTANTIATE_TEST_SUITE_P(
    Exercises, Working,
    testing::Values(
        working_case{"ReduceToLowestTerms", '4', {12, 8}, true,
                     {{sansu::step_problem, figure_fraction, {0, 12, 8}, {}, 20, 10},
                      {sansu::step_reduce, figure_fraction, {0, 3, 2}, {}, 40, 10}}},
        working_case{"ReduceToAWholeNumber", '4', {4, 12}, true,
                     {{sansu::step_problem, figure_fraction, {0, 4, 12}, {}, 20, 10},
                      {sansu::step_whole, figure_whole, {3, 4, 0}, {}, 40, 10}}},
        working_case{"ReduceNothingToDo", '4', {7, 3}, true,
                     {{sansu::step_problem, figure_fraction, {0, 7, 3}, {}, 20, 10}}},
        working_case{"ReduceATermTooLong", '4', {1000000, 1}, false, {}},
        working_case{"CommonDenominator", '5', {2, 1, 3, 1}, true,
                     {{sansu::step_problem, figure_pair, {0, 2, 1}, {0, 3, 1}, 22, 8},
                      {sansu::step_common_denominator, figure_pair, {0, 6, 3}, {0, 6, 2}, 22, 12}}},
        working_case{"CommonDenominatorAlreadyCommon", '5', {5, 1, 5, 2}, true,
                     {{sansu::step_problem, figure_pair, {0, 5, 1}, {0, 5, 2}, 22, 8}}},
        working_case{"CommonDenominatorBeyondTheSlots", '5', {999999, 1, 999998, 1}, false, {}},
        working_case{"AddWithCarry", '6', {1, 2, 1, 2, 3, 2}, true,
                     {{sansu::step_problem, figure_pair, {1, 2, 1}, {2, 3, 2}, 6, 7},
                      {sansu::step_common_denominator, figure_pair, {1, 6, 3}, {2, 6, 4}, 40, 7},
                      {sansu::step_sum, figure_fraction, {3, 6, 7}, {}, 40, 11},
                      {sansu::step_carry, figure_fraction, {4, 6, 1}, {}, 40, 15}}},
        working_case{"AddToAWholeNumber", '6', {1, 2, 1, 0, 2, 1}, true,
                     {{sansu::step_problem, figure_pair, {1, 2, 1}, {0, 2, 1}, 6, 7},
                      {sansu::step_sum, figure_fraction, {1, 2, 2}, {}, 40, 7},
                      {sansu::step_carry, figure_whole, {2, 2, 0}, {}, 40, 11}}},
        working_case{"AddAWholeNumberAndReduce", '6', {3, 0, 0, 0, 4, 2}, true,
                     {{sansu::step_problem, figure_pair_one_whole, {3, 4, 0}, {0, 4, 2}, 6, 7},
                      {sansu::step_sum, figure_fraction, {3, 4, 2}, {}, 40, 7},
                      {sansu::step_reduce, figure_fraction, {3, 2, 1}, {}, 40, 11}}},
        working_case{"SubtractWithBorrowAndReduce", '7', {2, 4, 1, 1, 4, 3}, true,
                     {{sansu::step_problem, figure_pair, {2, 4, 1}, {1, 4, 3}, 6, 7},
                      {sansu::step_borrow, figure_pair, {1, 4, 5}, {1, 4, 3}, 40, 7},
                      {sansu::step_sum, figure_fraction, {0, 4, 2}, {}, 40, 11},
                      {sansu::step_reduce, figure_fraction, {0, 2, 1}, {}, 40, 15}}},
        working_case{"SubtractToZero", '7', {1, 2, 1, 1, 2, 1}, true,
                     {{sansu::step_problem, figure_pair, {1, 2, 1}, {1, 2, 1}, 6, 7},
                      {sansu::step_sum, figure_whole, {0, 2, 0}, {}, 40, 7}}},
        working_case{"SubtractWithEveryStep", '7', {3, 4, 1, 1, 6, 5}, true,
                     {{sansu::step_problem, figure_pair, {3, 4, 1}, {1, 6, 5}, 6, 7},
                      {sansu::step_common_denominator, figure_pair, {3, 12, 3}, {1, 12, 10}, 40, 7},
                      {sansu::step_borrow, figure_pair, {2, 12, 15}, {1, 12, 10}, 40, 11},
                      {sansu::step_sum, figure_fraction, {1, 12, 5}, {}, 40, 15}}},
        // Six digits everywhere: the problem fits, the common denominator
        // does not.
        working_case{"AddBeyondTheSlots", '6', {1, 999999, 1, 1, 999998, 1}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A working's figures are worked out without a byte of output.
TEST(Working, IsWorkedOutWithoutDrawing) {
  sansu::console_reset();
  const sansu::screen_state before = sansu::screen;
  sansu::working w{};
  const std::int32_t entry[6] = {3, 4, 1, 1, 6, 5};
  ASSERT_TRUE(sansu::work_out_mixed(entry, true, w));
  ASSERT_TRUE(sansu::work_out_reduce(12, 8, w));
  ASSERT_TRUE(sansu::work_out_common_denominator(2, 1, 3, 1, w));
  EXPECT_EQ(std::memcmp(&before, &sansu::screen, sizeof before), 0);
}

// Measuring a figure draws it with every piece counted instead of written:
// the slots, the text of the last conversion and the origin stay as they
// were.
TEST(FigureFits, LeavesTheSlotsAsTheyWere) {
  sansu::console_reset();
  sansu::set_wide_number(sansu::A1, 7);
  sansu::set_wide_number(sansu::B1, -12);
  sansu::set_wide_number(sansu::C1, 345);
  sansu::set_wide_number(sansu::A2, 0);
  sansu::set_wide_number(sansu::B2, 999999);
  sansu::set_wide_number(sansu::C2, 81);
  sansu::origin_col = 11;
  sansu::origin_row = 5;
  sansu::number_slot slots[6];
  const sansu::number_slot* live[6] = {&sansu::A1, &sansu::B1, &sansu::C1,
                                       &sansu::A2, &sansu::B2, &sansu::C2};
  for (int i = 0; i < 6; ++i) std::memcpy(slots[i], *live[i], sizeof slots[i]);
  char text[sansu::slot_cells];
  std::memcpy(text, sansu::number_text, sizeof text);
  const std::int16_t index = sansu::fill_index;
  const std::int16_t length = sansu::fill_length;
  const sansu::screen_state before = sansu::screen;

  EXPECT_TRUE(sansu::figure_fits({figure_pair, {1, 2, 3}, {4, 5, 6}}, 0));
  EXPECT_TRUE(sansu::figure_fits({figure_pair_one_whole, {3, 4, 0}, {0, 4, 2}}, 0));
  EXPECT_TRUE(sansu::figure_fits({figure_whole, {654321, 1, 0}, {}}, 0));

  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::memcmp(slots[i], *live[i], sizeof slots[i]), 0) << i;
  EXPECT_EQ(std::memcmp(text, sansu::number_text, sizeof text), 0);
  EXPECT_EQ(sansu::fill_index, index);
  EXPECT_EQ(sansu::fill_length, length);
  EXPECT_EQ(sansu::origin_col, 11);
  EXPECT_EQ(sansu::origin_row, 5);
  EXPECT_EQ(std::memcmp(&before, &sansu::screen, sizeof before), 0);
}

// ---------------------------------------------------------------------------
// How a line ends, and what the entry makes of it, from a stream of bytes.

sansu::line_end ended = sansu::line_enter;
char line[256];
sansu::entry_result entered = sansu::entry_taken;
std::int32_t numbers[2];
int next_key = -1;

void read_a_line() {
  ended = sansu::read_line(line, sizeof line);
  next_key = -1;
  if (ended != sansu::line_end_of_input) next_key = sansu::read_key();
}

void read_two_numbers() {
  entered = sansu::read_entry({2, true}, numbers);
  next_key = sansu::read_key();
}

struct line_case {
  const char* name;
  std::string keys;
  sansu::line_end end;
  std::string kept;  // what the line holds
  int next_key;      // the key read after it; -1 when the input ended
  std::string shown; // the echo, on row 1
};

void PrintTo(const line_case& c, std::ostream* os) { *os << c.name; }

class LineEnd : public testing::TestWithParam<line_case> {};

TEST_P(LineEnd, SaysHowTheLineEnded) {
  const auto& c = GetParam();
  sansu::console_reset();
  std::memset(line, 'x', sizeof line);
  sansu::memory_run(read_a_line, c.keys.data(), c.keys.size());
  EXPECT_EQ(ended, c.end);
  if (c.end != sansu::line_end_of_input) {
    EXPECT_EQ(std::string(line), c.kept);
    EXPECT_EQ(next_key, c.next_key);
  }
  EXPECT_EQ(sansu_test::row_text(sansu::screen, 1), c.shown) << sansu_test::screen_dump(sansu::screen);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineEnd,
    testing::Values(
        line_case{"Enter", "12 34\n5", sansu::line_enter, "12 34\n", '5', "12 34"},
        line_case{"Escape", "12\x1b" "9", sansu::line_escape, "12", '9', "12"},
        line_case{"EscapeFirst", "\x1b" "3", sansu::line_escape, "", '3', ""},
        line_case{"EndOfInputAtOnce", "", sansu::line_end_of_input, "", -1, ""},
        // The input's end behind the last bytes of a line ends that line.
        line_case{"EndOfInputBehindALine", "12", sansu::line_enter, "12", -1, "12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadEntry, TakesRefusesOrLeaves) {
  struct entry_case {
    std::string keys;
    sansu::entry_result result;
  };
  const entry_case cases[] = {
      {"12 18\n" "5", sansu::entry_taken},
      {"12\n" "5", sansu::entry_refused},       // one number of two
      {"0 18\n" "5", sansu::entry_refused},     // below 1
      {"12 1\x1b" "5", sansu::entry_left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    sansu::console_reset();
    EXPECT_TRUE(sansu::memory_run(read_two_numbers, c.keys.data(), c.keys.size()));
    EXPECT_EQ(entered, c.result);
    EXPECT_EQ(next_key, '5');
  }
  // The end of the input ends the program at the entry: nothing returns.
  sansu::console_reset();
  entered = sansu::entry_left;
  EXPECT_FALSE(sansu::memory_run(read_two_numbers, "", 0));
  EXPECT_EQ(entered, sansu::entry_left);
}

}  // namespace
