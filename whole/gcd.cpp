#include "shell/console/console.h"
#include "shell/console/number_entry.h"
#include "whole/whole.h"

namespace sansu {

// Euclid by remainders. An argument below 1 has no greatest common divisor
// here: the result is then 1, so no caller reduces by it.
std::int32_t gcd(std::int32_t x, std::int32_t y) {
  std::int32_t larger = x > y ? x : y;
  std::int32_t smaller = x > y ? y : x;
  if (smaller < 1) return 1;
  std::int32_t remainder = larger % smaller;
  while (remainder > 0) {
    larger = smaller;
    smaller = remainder;
    remainder = larger % smaller;
  }
  return smaller;
}

const exercise_info gcd_exercise = {gcd_key, "３）最大公約数\n", "いくつ と いくつ　？　", 2, true};

void exercise_gcd() {
  std::int32_t numbers[2];
  for (;;) {
    show_title(gcd_exercise);
    put("%s", gcd_exercise.prompt);
    if (read_entry(gcd_exercise, numbers)) break;
    if (menu_asked) return;
  }
  const long a = numbers[0];
  const long b = numbers[1];
  const long g = gcd(numbers[0], numbers[1]);
  put("%ld と %ld の 最大公約数は %ld\n", a, b, g);
  put("%ld は %ld の %ld 倍\n", a, g, a / g);
  put("%ld は %ld の %ld 倍\n", b, g, b / g);
  put("＞");
}

}  // namespace sansu
