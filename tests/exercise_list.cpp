/*
 * Loads the expected exercises from a tab-separated list and one screen file per entry, then keeps
 * them until the process ends, so that callers share one vector. Loading is all or nothing: a line
 * without six fields or a missing screen file gives an empty list and a message on standard error.
 */
#include "tests/exercise_list.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace sansu_test {

namespace {

// A tab at the very end adds no field, because getline finds nothing behind it: "a", tab, "b", tab
// gives two fields. An entry whose last field is empty is therefore refused.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

std::vector<listed_exercise> read_list() {
  const std::string directory = SANSU_EXERCISE_DIR;
  std::ifstream list(directory + "/exercises.tsv");
  std::vector<listed_exercise> exercises;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = fields_of(line);
    if (f.size() != 6) {
      std::fprintf(stderr, "exercises.tsv: not six fields: %s\n", line.c_str());
      return {};
    }
    listed_exercise e{f[0], f[1], f[2], f[3], f[4], f[5], {}};
    std::ifstream screen(directory + "/" + e.name + ".txt");
    if (!screen) {
      std::fprintf(stderr, "exercises.tsv: no %s.txt\n", e.name.c_str());
      return {};
    }
    for (std::string row; std::getline(screen, row);) e.screen.push_back(row);
    exercises.push_back(e);
  }
  if (exercises.empty()) std::fprintf(stderr, "no exercises read from %s\n", directory.c_str());
  return exercises;
}

}  // namespace

const std::vector<listed_exercise>& exercise_list() {
  static const std::vector<listed_exercise> exercises = read_list();
  return exercises;
}

}  // namespace sansu_test
