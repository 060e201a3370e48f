#include "menu/menu.h"

#include "console/console.h"
#include "entry/number_entry.h"
#include "figures/figures.h"
#include "menu/exercises.h"

namespace sansu {

menu_state menu = {exercise_table[exercise_id_add].key};

namespace {

// After an exercise: Enter, space or a digit runs it again.
bool repeats(int key) {
  return key == enter_key || key == space_key || (key >= '0' && key <= '9');
}

// Shows the menu and runs exercises until Escape at the menu.
void run_menu() {
  for (;;) {
    clear_screen();
    for (const exercise_row& row : exercise_table) put("%s", row.title);
    put("＞");
    const int key = read_key();
    if (key == escape_key) return;
    exercise_id choice = exercise_id_add;
    if (!exercise_of_key(key == enter_key ? menu.last_choice : key, choice)) continue;
    menu.last_choice = exercise_table[choice].key;
    // The exercise again while a repeat key follows its answer; Escape at
    // its prompt comes back here at once, without waiting for a key.
    bool again = true;
    while (again) again = run_exercise(choice) && repeats(read_key());
  }
}

}  // namespace

void program_start() {
  console_start();
  entry_reset();
  figures_reset();
  menu.last_choice = exercise_table[exercise_id_add].key;
}

void run_program() {
  program_start();
  run_menu();
  end_program(0);
}

}  // namespace sansu
