// What the common-denominator, addition and subtraction exercises share:
// their entry screen, the range rule that keeps every shown number within a
// slot, and the working of a sum or difference of two mixed numbers.
#pragma once

#include <cstdint>

namespace sansu {

// Clears the screen and shows the title, the entry figure of two fractions
// (numerator labels, two bars of four segments with the given texts in
// front of and between them, denominator labels) and the entry prompt.
void show_pair_entry_screen(int exercise, const char* title, const char* numerator_line,
                            const char* bar_front, const char* bar_between,
                            const char* denominator_line);

// True when the decimal text of value fits a slot (six characters).
bool fits_slot(std::int64_t value);

// Exact least common multiple of x and y (each at least 1).
std::int64_t exact_lcm(std::int64_t x, std::int64_t y);

// Works the sum (or the difference) of the entry exactly in 64 bits, after
// the rules and denominator fills have passed, and tells whether every
// number its figures would show fits a slot.
bool mixed_working_fits(const std::int32_t* numbers, bool subtract);

// Draws the problem and every step of its working that changes something,
// then "＞" below the last figure. The entry has passed every rule and
// mixed_working_fits.
void work_mixed(std::int32_t* numbers, bool subtract);

}  // namespace sansu
