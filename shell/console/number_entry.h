// The line entry of exercises 2 to 7: one typed line, split at spaces, each
// token turned into a signed 32-bit number.
#pragma once

#include <cstdint>

namespace sansu {

constexpr int input_line_size = 256;
extern char input_line[input_line_size];
extern char* token;

// The next space-separated token of input_line (nullptr when none is left).
// restart begins the search at the start of the line.
char* next_token(bool restart);
// The white space a number may stand behind: codes 9 to 13 and 32.
constexpr bool is_white_space(unsigned char c) { return (c >= 9 && c <= 13) || c == 32; }
// Decimal text to a signed 32-bit number: white space skipped, an optional
// sign, the digits; the rest ignored; wraps modulo 2^32.
std::int32_t text_to_number(const char* text);

// Reads one entry line for exercise 2 to 7 into numbers (as many as the
// exercise takes, in the typed order). False when the entry is bad by the
// count and bound of the exercise.
bool read_entry(int exercise, std::int32_t* numbers);

// The entry prompt of exercise 2 to 7.
const char* entry_prompt(int exercise);

// Index of each number of the mixed-number exercises, in the typed order.
enum mixed_index { a1, b1, c1, a2, b2, c2 };

// The combined rules of the addition (6) and subtraction (7) exercises,
// with the denominator fills; false when the entry is bad. Negative numbers
// are refused here too.
bool addition_rules_hold(std::int32_t* numbers);
bool subtraction_rules_hold(std::int32_t* numbers);
// The denominator fills: a whole number takes the other's denominator.
void fill_denominators(std::int32_t* numbers);

}  // namespace sansu
