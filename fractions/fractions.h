// The four fraction exercises.
#pragma once

#include "shell/console/number_entry.h"

namespace sansu {

// The keys are character codes, not numbers: add_key is '6', which is 54, while exercise_add
// passes the plain number 6 to the entry screen.
constexpr int reduce_key = '4';
constexpr int common_denominator_key = '5';
constexpr int add_key = '6';
constexpr int subtract_key = '7';
extern const exercise_info reduce_exercise;
extern const exercise_info common_denominator_exercise;
extern const exercise_info add_exercise;
extern const exercise_info subtract_exercise;

void exercise_reduce();
void exercise_common_denominator();
void exercise_add();
void exercise_subtract();

}  // namespace sansu
