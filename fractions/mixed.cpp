#include <cstdint>

#include "fractions/fractions.h"
#include "fractions/working.h"
#include "shell/console/number_entry.h"

namespace sansu {

const exercise_info add_exercise = {add_key, "６）た　し　算\n", "A1 B1 C1 A2 B2 C2  ", 6, false};
const exercise_info subtract_exercise = {subtract_key, "７）ひ　き　算\n",
                                         "A1 B1 C1 A2 B2 C2  ", 6, false};

namespace {

// Addition and subtraction of mixed numbers: the same screen, entry and
// working, with "+" or "-" in the entry figure, the rules of the one or the
// other, and the subtraction's order test and borrowing.
void exercise_mixed(const exercise_info& exercise, bool subtract) {
  std::int32_t numbers[6];
  working w;
  for (;;) {
    show_pair_entry_screen(exercise, "   C1       C2\n", "A1", subtract ? " - A2" : " + A2",
                           "   B1       B2\n");
    if (read_entry(exercise, numbers) &&
        (subtract ? subtraction_rules_hold(numbers) : addition_rules_hold(numbers)) &&
        work_out_mixed(numbers, subtract, w)) {
      break;
    }
    if (menu_asked) return;
  }
  draw_mixed_working(w, subtract);
}

}  // namespace

void exercise_add() { exercise_mixed(add_exercise, false); }
void exercise_subtract() { exercise_mixed(subtract_exercise, true); }

}  // namespace sansu
