#include <cstdint>

#include "fractions/fractions.h"
#include "fractions/working.h"
#include "shell/console/number_entry.h"

namespace sansu {

// The addition's working with the order test, the borrowing step and "－".
void exercise_subtract() {
  constexpr int exercise = 7;
  std::int32_t numbers[6];
  do {
    show_pair_entry_screen(exercise, "７）ひ　き　算\n", "   C1       C2\n", "A1", " - A2",
                           "   B1       B2\n");
  } while (!read_entry(exercise, numbers) ||
           !subtraction_rules_hold(numbers) || !mixed_working_fits(numbers, true));
  work_mixed(numbers, true);
}

}  // namespace sansu
