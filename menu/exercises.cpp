/*
 * Runs one menu exercise from its row in a constant table: the title, entry figure and prompt are
 * shown, the numbers are read, worked out and drawn. The row supplies the texts and the way of
 * reading, while switches over exercise_id pick the arithmetic and the drawing. A working filled
 * by work_out_exercise is what the drawing routines then read, so the two calls go in that order
 * with the same id and numbers. Whole-number exercises leave the working empty and are drawn from
 * the numbers themselves.
 */
#include "menu/exercises.h"

#include <cstdint>

#include "console/console.h"
#include "entry/number_entry.h"
#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/reduce.h"
#include "fractions/working.h"
#include "whole/gcd.h"
#include "whole/lcm.h"
#include "whole/primes.h"

namespace sansu {

namespace {

// Empty strings rather than null pointers: the table check refuses a null numerators' line, and
// show_entry_screen reads its first character to see whether there is a figure.
constexpr entry_figure no_figure = {"", "", 0, "", 0, ""};
constexpr entry_rule two_numbers = {2, true};

}  // namespace

// The primes row is read by read_number, so run_exercise never looks at its rule; the count of 1
// is still needed to pass the table check.
constexpr std::array<exercise_row, exercise_count> exercise_table = {{
    {exercise_id_primes, '1', "１）素　　　数\n", no_figure, "いくつまで　？　", entry_one_number, {1, false}},
    {exercise_id_lcm, '2', "２）最小公倍数\n", no_figure, "いくつ と いくつ　？　", entry_line, two_numbers},
    {exercise_id_gcd, '3', "３）最大公約数\n", no_figure, "いくつ と いくつ　？　", entry_line, two_numbers},
    {exercise_id_reduce, '4', "４）約　　　分\n", {"  C\n", "", 4, "", 0, "  B\n"}, " B C  ", entry_line, {2, true}},
    {exercise_id_common_denominator, '5', "５）通　　　分\n", {" C1    C2\n", "", 4, "  ", 4, " B1    B2\n"},
     "B1 C1 B2 C2  ", entry_line, {4, true}},
    {exercise_id_add, '6', "６）た　し　算\n", {"   C1       C2\n", "A1", 4, " + A2", 4, "   B1       B2\n"},
     "A1 B1 C1 A2 B2 C2  ", entry_line, {6, false}},
    {exercise_id_subtract, '7', "７）ひ　き　算\n", {"   C1       C2\n", "A1", 4, " - A2", 4, "   B1       B2\n"},
     "A1 B1 C1 A2 B2 C2  ", entry_line, {6, false}},
}};

namespace {

// Every row in its place, each with its key, title, prompt and numbers: a
// row left out, or a field, fails the build.
constexpr bool exercise_table_complete() {
  for (std::size_t i = 0; i < exercise_table.size(); ++i) {
    const exercise_row& row = exercise_table[i];
    // run_exercise indexes the table by id, so a row out of place would run under another
    // exercise's title and entry rule. A field left out of a row is zero or null, which is what
    // the other tests look for.
    if (row.id != i || row.key == 0 || row.title == nullptr || row.prompt == nullptr) return false;
    if (row.figure.numerators == nullptr || row.rule.count < 1) return false;
  }
  return true;
}
static_assert(exercise_table_complete(), "exercise_table: a row or a field is missing");

// Clears the screen and shows the title, the entry figure and the prompt.
void show_entry_screen(const exercise_row& e) {
  clear_screen();
  put("%s", e.title);
  if (e.figure.numerators[0] != '\0') {
    put("%s", e.figure.numerators);
    draw_bars(e.figure.bar_front, e.figure.first_bar, e.figure.bar_between, e.figure.second_bar, "\n");
    put("%s", e.figure.denominators);
  }
  put("%s", e.prompt);
}

}  // namespace

// On false the id keeps the value the caller gave it.
bool exercise_of_key(int key, exercise_id& id) {
  for (const exercise_row& row : exercise_table) {
    if (row.key == key) {
      id = row.id;
      return true;
    }
  }
  return false;
}

bool work_out_exercise(exercise_id id, const std::int32_t* n, working& w) {
  // Only the fraction exercises fill the working; for the others this leaves it empty instead of
  // holding an earlier problem's steps.
  w.count = 0;
  switch (id) {
    case exercise_id_primes: return n[0] >= 2;
    case exercise_id_lcm: return lcm(n[0], n[1]) >= 0;  // beyond 2147483647: asked again
    case exercise_id_gcd: return true;
    case exercise_id_reduce: return work_out_reduce(n[0], n[1], w);
    case exercise_id_common_denominator: return work_out_common_denominator(n[0], n[1], n[2], n[3], w);
    case exercise_id_add:
    case exercise_id_subtract: {
      // The rules fill a whole number's denominator in the entry itself.
      std::int32_t entry[6] = {n[0], n[1], n[2], n[3], n[4], n[5]};
      // The rules have to run before work_out_mixed, which needs the denominators they fill in;
      // the left-to-right order of && ensures it and skips the work-out for a refused entry. The
      // caller's numbers stay as typed.
      const bool subtract = id == exercise_id_subtract;
      return (subtract ? subtraction_rules_hold(entry) : addition_rules_hold(entry)) &&
             work_out_mixed(entry, subtract, w);
    }
  }
  return false;
}

int draw_exercise(exercise_id id, const std::int32_t* n, const working& w) {
  switch (id) {
    case exercise_id_primes: list_primes(n[0]); return 0;
    case exercise_id_lcm: return draw_lcm_answer(n[0], n[1], lcm(n[0], n[1]));
    case exercise_id_gcd: return draw_gcd_answer(n[0], n[1], gcd(n[0], n[1]));
    case exercise_id_reduce: draw_reduce_working(w); return 0;
    case exercise_id_common_denominator: draw_common_denominator_working(w); return 0;
    case exercise_id_add: draw_mixed_working(w, false); return 0;
    case exercise_id_subtract: draw_mixed_working(w, true); return 0;
  }
  return 0;
}

void draw_exercise_problem(exercise_id id, const working& w) {
  switch (id) {
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd: return;
    case exercise_id_reduce:
    case exercise_id_add: draw_working_figure(w, 0, false); return;
    case exercise_id_common_denominator:
      draw_working_figure(w, 0, false);
      write_and("");
      return;
    case exercise_id_subtract: draw_working_figure(w, 0, true); return;
  }
}

bool run_exercise(exercise_id id) {
  const exercise_row& e = exercise_table[id];
  // Room for the longest entry, the six numbers of adding and subtracting.
  std::int32_t numbers[6] = {};
  working w;
  for (;;) {
    show_entry_screen(e);
    const entry_result entry =
        e.kind == entry_one_number ? read_number(numbers[0]) : read_entry(e.rule, numbers);
    if (entry == entry_left) return false;
    // A refused entry, or one whose numbers cannot be worked out, goes round again, and the
    // cleared screen takes the old entry away.
    if (entry == entry_taken && work_out_exercise(id, numbers, w)) break;
  }
  draw_exercise(id, numbers, w);
  put("＞");
  return true;
}

}  // namespace sansu
