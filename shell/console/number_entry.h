// The line entry of exercises 2 to 7: one typed line, split at spaces, each
// token turned into a signed 32-bit number. Also the one place that says
// what each exercise is called and what its entry takes.
#pragma once

#include <cstdint>

namespace sansu {

// One exercise as the menu and the exercise itself show it.
struct exercise_info {
  int key;                 // the menu key, '1' to '7'
  const char* title;       // the menu line and the exercise's first row
  const char* prompt;      // the pupil types behind it
  int count;               // numbers taken from the entry line
  bool each_at_least_one;  // each refused at once when below 1
};

constexpr int input_line_size = 256;
extern char input_line[input_line_size];
extern char* token;

// Set by every line read: true when the pupil pressed Escape instead of
// ending the line. The exercise then returns at once, and the menu shows
// without waiting for the repeat key.
extern bool menu_asked;

// The entry line empty, no token, nothing asked: as at program start.
void entry_reset();

// Clears the screen and shows the exercise's title.
void show_title(const exercise_info& exercise);

// The next space-separated token of input_line (nullptr when none is left).
// restart begins the search at the start of the line.
char* next_token(bool restart);
// The white space a number may stand behind: codes 9 to 13 and 32.
constexpr bool is_white_space(unsigned char c) { return (c >= 9 && c <= 13) || c == 32; }
// Decimal text to a signed 32-bit number: white space skipped, an optional
// sign, the digits; the rest ignored. False, and value untouched, when the
// digits give a number beyond -2147483648 to 2147483647.
bool text_to_number(const char* text, std::int32_t& value);

// Reads one entry line of the exercise into numbers (as many as it takes,
// in the typed order). False when the entry is bad by its count and bound,
// and when the pupil asked for the menu (menu_asked).
bool read_entry(const exercise_info& exercise, std::int32_t* numbers);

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
