// The exercises as the tests expect them: tests/exercises/exercises.tsv and
// the expected screen of each example entry beside it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sansu_test {

struct listed_exercise {
  std::string key;      // the menu key, one character
  std::string name;     // of the expected screen, tests/exercises/NAME.txt
  std::string menu;     // the menu line
  std::string entry;    // an example entry, without its Enter
  std::string ready;    // a text the entry screen shows
  std::string heading;  // of its screen in README.md
  std::vector<std::string> screen;  // the rows after the entry, from row 1
};

inline void PrintTo(const listed_exercise& e, std::ostream* os) { *os << e.name; }

// Every listed exercise in menu order, its screen read; empty, with a
// message on standard error, when the list cannot be read.
const std::vector<listed_exercise>& exercise_list();

}  // namespace sansu_test
