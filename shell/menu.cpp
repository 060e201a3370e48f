/*
 * Runs the program as a loop of menu, exercise and repeat key. The choice outlives each round, so
 * Enter at the menu picks the exercise run last. Escape at the menu leaves the loop, and
 * run_program then ends with status 0.
 */
#include "shell/menu.h"

#include "figures/figures.h"
#include "fractions/fractions.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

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

void run_exercise(int choice) {
  switch (choice) {
    case primes_key: exercise_primes(); break;
    case lcm_key: exercise_lcm(); break;
    case gcd_key: exercise_gcd(); break;
    case reduce_key: exercise_reduce(); break;
    case common_denominator_key: exercise_common_denominator(); break;
    case add_key: exercise_add(); break;
    case subtract_key: exercise_subtract(); break;
  }
}

// After an exercise: Enter, space or a digit runs it again.
bool repeats(int key) {
  // A digit is no menu choice here: 3 typed after exercise 5 runs 5 again.
  return key == enter_key || key == space_key || (key >= '0' && key <= '9');
}

}  // namespace

void program_start() {
  console_start();
  figures_reset();
  last_choice = add_key;
}

void run_program() {
  program_start();
  run_menu();
  end_program(0);
}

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
      // An unknown key only draws the menu again; last_choice stays.
      continue;
    }
    last_choice = choice;
    // Escape at the exercise's prompt comes back here at once.
    do {
      // menu_asked is tested first, so that no further key is awaited after an Escape. A key that
      // does not repeat is used up, not handed to the menu.
      run_exercise(choice);
    } while (!menu_asked && repeats(read_key()));
  }
}

}  // namespace sansu
