/*
 * Repeats the entry until it can be read, passes the rules and fits; the rules come before the fit
 * because they also fill in a whole number's denominator.
 */
#include <cstdint>

#include "fractions/fractions.h"
#include "fractions/working.h"
#include "shell/console/number_entry.h"

namespace sansu {

void exercise_add() {
  constexpr int exercise = 6;
  std::int32_t numbers[6];
  do {
    show_pair_entry_screen(exercise, "６）た　し　算\n", "   C1       C2\n", "A1", " + A2",
                           "   B1       B2\n");
  } while (!read_entry(exercise, numbers) ||
           !addition_rules_hold(numbers) || !mixed_working_fits(numbers, false));
  work_mixed(numbers, false);
}

}  // namespace sansu
