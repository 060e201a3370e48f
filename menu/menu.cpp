#include "menu/menu.h"

#include "console/console.h"
#include "entry/number_entry.h"
#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/reduce.h"
#include "whole/gcd.h"
#include "whole/lcm.h"
#include "whole/primes.h"

namespace sansu {

int last_choice = add_key;

namespace {

// The menu lines in key order: each exercise's own title.
const exercise_info* const menu_items[] = {
    &primes_exercise, &lcm_exercise,         &gcd_exercise,      &reduce_exercise,
    &common_denominator_exercise, &add_exercise, &subtract_exercise,
};

bool on_the_menu(int key) {
  for (const exercise_info* item : menu_items) {
    if (item->key == key) return true;
  }
  return false;
}

// One run of the chosen exercise; false when the pupil left it with Escape.
bool run_exercise(int choice) {
  switch (choice) {
    case primes_key: return exercise_primes();
    case lcm_key: return exercise_lcm();
    case gcd_key: return exercise_gcd();
    case reduce_key: return exercise_reduce();
    case common_denominator_key: return exercise_common_denominator();
    case add_key: return exercise_add();
    case subtract_key: return exercise_subtract();
  }
  return false;
}

// After an exercise: Enter, space or a digit runs it again.
bool repeats(int key) {
  return key == enter_key || key == space_key || (key >= '0' && key <= '9');
}

// Shows the menu and runs exercises until Escape at the menu.
void run_menu() {
  for (;;) {
    clear_screen();
    for (const exercise_info* item : menu_items) put("%s", item->title);
    put("＞");
    const int key = read_key();
    if (key == escape_key) return;
    int choice = 0;
    if (key == enter_key) {
      choice = last_choice;
    } else if (on_the_menu(key)) {
      choice = key;
    } else {
      continue;
    }
    last_choice = choice;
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
  last_choice = add_key;
}

void run_program() {
  program_start();
  run_menu();
  end_program(0);
}

}  // namespace sansu
