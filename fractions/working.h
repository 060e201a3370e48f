// What the common-denominator, addition and subtraction exercises share:
// their entry screen, and a working worked out once, exactly, into the
// figures of its bands before anything of it is drawn.
#pragma once

#include <array>
#include <cstdint>

#include "figures/figures.h"
#include "shell/console/number_entry.h"

namespace sansu {

// Clears the screen and shows the title, the entry figure of two fractions
// (numerator labels, two bars of four segments with the given texts in
// front of and between them, denominator labels) and the entry prompt.
void show_pair_entry_screen(const exercise_info& exercise, const char* numerator_line,
                            const char* bar_front, const char* bar_between,
                            const char* denominator_line);

// The figures of a working in the order they are drawn, the problem first;
// each after the problem is one step. At most: problem, common
// denominator, borrowing or sum, carry and reduction, with one to spare.
constexpr int working_capacity = 6;
struct working {
  std::array<figure_numbers, working_capacity> figures;
  int count;
};

// Appends a figure when it fits (figure_fits) at origin_col; false, with
// nothing appended, when it does not.
bool add_figure(working& w, const figure_numbers& figure, int origin_col);

// The problem of exercise 5 (two fractions) and, when the denominators
// differ, the fractions over their least common denominator, both drawn
// from origin_col. False when a figure of it would not fit.
bool work_out_common_denominator(std::int32_t first_denominator, std::int32_t first_numerator,
                                 std::int32_t second_denominator, std::int32_t second_numerator,
                                 working& w, int origin_col);
// Fills the slots the figure shows and draws it at the origin as it
// stands; the pairs with "－" when minus is set.
void draw_figure(const figure_numbers& figure, bool minus);

// Works the sum (or the difference) of an entry that has passed the rules
// and the denominator fills: the problem, then every step that changes
// something. False when a number of it would not fit a slot or a row would
// run past the last column: the entry is then bad.
bool work_out_mixed(const std::int32_t* numbers, bool subtract, working& w);
// Draws the problem, each step after its "＝" on its band, then "＞" below
// the last figure.
void draw_mixed_working(const working& w, bool subtract);

}  // namespace sansu
