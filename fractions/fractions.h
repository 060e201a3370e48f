// The four fraction exercises.
#pragma once

namespace sansu {

void exercise_reduce();
void exercise_common_denominator();
void exercise_add();
void exercise_subtract();

}  // namespace sansu
