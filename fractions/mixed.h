// Exercises 6 and 7: the sum and the difference of two mixed numbers,
// worked out step by step.
#pragma once

#include <cstdint>

#include "fractions/working.h"

namespace sansu {

// Index of each number of an entry, in the typed order.
enum mixed_index { a1, b1, c1, a2, b2, c2 };

// The rules of the addition and the subtraction entry, with the
// denominator fills; false when the entry is bad. Negative numbers are
// refused here too.
bool addition_rules_hold(std::int32_t* numbers);
bool subtraction_rules_hold(std::int32_t* numbers);
// The denominator fills: a whole number takes the other's denominator.
void fill_denominators(std::int32_t* numbers);

// Works the sum (or the difference) of an entry that has passed the rules
// and the denominator fills: the problem, then every step that changes
// something (step_common_denominator, step_borrow, step_sum, step_carry,
// step_reduce). False when a number of it would not fit a slot or a row
// would run past the last column: the entry is then bad.
bool work_out_mixed(const std::int32_t* numbers, bool subtract, working& w);
// Draws the problem, then each step after its "＝" on its band.
void draw_mixed_working(const working& w, bool subtract);

}  // namespace sansu
