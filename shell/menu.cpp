#include "shell/menu.h"

#include "fractions/fractions.h"
#include "shell/console/console.h"
#include "shell/console/host.h"
#include "whole/whole.h"

namespace sansu {

int last_choice = '6';

namespace {

constexpr int enter = 13;
constexpr int escape = 27;
constexpr int space = 32;

constexpr const char* menu_lines[7] = {
    "１）素　　　数\n", "２）最小公倍数\n", "３）最大公約数\n", "４）約　　　分\n",
    "５）通　　　分\n", "６）た　し　算\n", "７）ひ　き　算\n",
};

void run_exercise(int choice) {
  switch (choice) {
    case '1': exercise_primes(); break;
    case '2': exercise_lcm(); break;
    case '3': exercise_gcd(); break;
    case '4': exercise_reduce(); break;
    case '5': exercise_common_denominator(); break;
    case '6': exercise_add(); break;
    case '7': exercise_subtract(); break;
  }
}

// After an exercise: Enter, space or a digit runs it again.
bool repeats(int key) { return key == enter || key == space || (key >= '0' && key <= '9'); }

}  // namespace

void run_program() {
  console_reset();
  put("\x1b)0");   // kanji mode
  put("\x1b[>1h");  // hide the function-key line
  last_choice = '6';
  run_menu();
  put("\x1b[>1l");  // show it again
  host_finish(0);
}

void run_menu() {
  for (;;) {
    clear_screen();
    for (const char* line : menu_lines) put("%s", line);
    put("＞");
    const int key = read_key();
    if (key == escape) return;
    int choice = 0;
    if (key == enter) {
      choice = last_choice;
    } else if (key >= '1' && key <= '7') {
      choice = key;
    } else {
      continue;
    }
    last_choice = choice;
    do {
      run_exercise(choice);
    } while (repeats(read_key()));
  }
}

}  // namespace sansu
