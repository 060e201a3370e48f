// The number entry of the exercises: the one-number entry of exercise 1,
// and the line entry of exercises 2 to 7, one typed line split at spaces,
// each token turned into a signed 32-bit number. Below the exercises and
// above the console: it includes nothing but the console.
#pragma once

#include <cstdint>

namespace sansu {

// What an exercise's entry line takes.
struct entry_rule {
  int count;               // numbers taken from the line
  bool each_at_least_one;  // each refused at once when below 1
};

constexpr int input_line_size = 256;
extern char input_line[input_line_size];
extern char* token;

// The entry line empty, no token: as at program start.
void entry_reset();

// The next space-separated token of input_line (nullptr when none is left).
// restart begins the search at the start of the line.
char* next_token(bool restart);
// The white space a number may stand behind: codes 9 to 13 and 32.
constexpr bool is_white_space(unsigned char c) { return (c >= 9 && c <= 13) || c == 32; }
// Decimal text to a signed 32-bit number: white space skipped, an optional
// sign, the digits; the rest ignored. False, and value untouched, when the
// digits give a number beyond -2147483648 to 2147483647.
bool text_to_number(const char* text, std::int32_t& value);

// How an entry ended. When the input ends instead, the program ends there
// (end_program with status 0) and nothing is returned.
enum entry_result : std::uint8_t {
  entry_taken,    // the numbers are read
  entry_refused,  // bad by its count or bound: the exercise asks again
  entry_left,     // the pupil pressed Escape: back to the menu at once
};

// Reads one entry line into numbers (as many as the rule takes, in the
// typed order).
entry_result read_entry(const entry_rule& rule, std::int32_t* numbers);

// One decimal number on a line of its own: white space and empty lines
// skipped first; refused when the line holds no number. The rest of the
// line is dropped, and so are keys typed ahead.
entry_result read_number(std::int32_t& value);

}  // namespace sansu
