// The exercises of the menu, one row each in key order, and the one routine
// that runs any of them: it asks for the entry until it is good, works the
// problem out, draws the working and ends with "＞". The work-out and the
// drawing are a case each of a switch over exercise_id (exercises.cpp),
// which the compiler checks.
#pragma once

#include <array>
#include <cstdint>

#include "entry/number_entry.h"
#include "fractions/working.h"

namespace sansu {

enum exercise_id : std::uint8_t {
  exercise_id_primes,
  exercise_id_lcm,
  exercise_id_gcd,
  exercise_id_reduce,
  exercise_id_common_denominator,
  exercise_id_add,
  exercise_id_subtract,
};
constexpr int exercise_count = 7;

// The entry figure above the prompt: the labels of the numbers set out as
// fractions, the numerators' line, a line of bars of four segments each
// (bars of 0 segments are none) with what stands in front of and between
// them, and the denominators' line. No figure where the numerators' line
// is empty.
struct entry_figure {
  const char* numerators;
  const char* bar_front;
  std::int8_t first_bar;
  const char* bar_between;
  std::int8_t second_bar;
  const char* denominators;
};

// How an exercise reads its numbers: the line entry by its rule, or one
// number on a line of its own (read_number).
enum entry_kind : std::uint8_t { entry_line, entry_one_number };

struct exercise_row {
  exercise_id id;     // the row's own place in the table
  int key;            // the menu key
  const char* title;  // the menu line and the exercise's first row
  entry_figure figure;
  const char* prompt;  // the pupil types behind it
  entry_kind kind;
  entry_rule rule;  // the line entry's
};

extern const std::array<exercise_row, exercise_count> exercise_table;

// The exercise the menu key stands for; false for a key of none.
bool exercise_of_key(int key, exercise_id& id);

// Works out the entry's numbers as the exercise does, without drawing:
// false when the entry is bad (out of the exercise's range, or its working
// would not fit the screen).
bool work_out_exercise(exercise_id id, const std::int32_t* numbers, working& w);

// Draws what the exercise shows for numbers that work_out_exercise took,
// with their working: from the cursor for the exercises that write
// sentences, at the working's places for the fractions. Returns the last
// column of the first sentence's text; 0 for the fractions.
int draw_exercise(exercise_id id, const std::int32_t* numbers, const working& w);

// Draws the problem's own figure as the exercise draws it, the first of its
// working, without the steps; nothing for the exercises without figures.
void draw_exercise_problem(exercise_id id, const working& w);

// One run of the exercise: its screen and entry asked until the entry is
// good, then the working and "＞"; false when the pupil pressed Escape at
// the entry.
bool run_exercise(exercise_id id);

}  // namespace sansu
