/*
 * Works out the numbers a textbook writes beside a working by comparing its figures, and divides
 * two numbers down by their common primes. Figure 0 is the problem itself and gets no mark.
 * Common-denominator marks compare a step with that problem, reduction marks with the figure just
 * before.
 */
#include "practice/marks.h"

#include <cstddef>
#include <cstdint>

#include "figures/figures.h"
#include "fractions/working.h"

namespace sansu {

namespace {

// How many times a denominator went into another, 0 when it did not or
// when nothing changed.
std::int32_t factor(std::int64_t from, std::int64_t to) {
  // 6 to 12 gives 2; 6 to 6 gives 0, so an unchanged fraction has no mark.
  if (from <= 0 || to <= from || to % from != 0) return 0;
  return static_cast<std::int32_t>(to / from);
}

bool has_fraction(const figure_operand& f) { return f.numerator != 0; }

}  // namespace

void work_out_marks(const working& w, working_marks& marks) {
  marks = {};
  marks.sentence_figure = -1;
  for (int i = 1; i < w.count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const figure_numbers& now = w.figures[at];
    const figure_numbers& before = w.figures[at - 1];
    figure_mark& mark = marks.figures[at];
    switch (w.steps[at]) {
      case step_common_denominator: {
        // Beside each fraction over the common denominator, what its own
        // denominator was multiplied by; a whole number has no mark.
        const figure_numbers& problem = w.figures[0];
        mark.kind = mark_times;
        if (has_fraction(problem.first)) mark.first = factor(problem.first.denominator, now.first.denominator);
        if (has_fraction(problem.second)) {
          mark.second = factor(problem.second.denominator, now.second.denominator);
        }
        marks.denominator1 = static_cast<std::int32_t>(problem.first.denominator);
        marks.denominator2 = static_cast<std::int32_t>(problem.second.denominator);
        marks.least = static_cast<std::int32_t>(now.first.denominator);
        marks.sentence_figure = i;
        break;
      }
      case step_reduce:
        mark.kind = mark_divided;
        // The arguments go the other way round here, since reducing makes the denominator smaller:
        // 6/12 to 1/2 gives 12 / 2 = 6.
        mark.first = factor(now.first.denominator, before.first.denominator);
        break;
      case step_problem:
      case step_borrow:
      case step_sum:
      case step_carry:
      case step_whole: break;
    }
  }
}

void work_out_ladder(std::int32_t a, std::int32_t b, division_ladder& ladder) {
  ladder.count = 0;
  ladder.first[0] = a;
  ladder.second[0] = b;
  std::int32_t x = a;
  std::int32_t y = b;
  // p stays put after a division, so repeated factors are taken and p is prime whenever it divides
  // both. 12 and 18: 2 leaves 6 and 9, 3 leaves 2 and 3, and the loop ends because 3 is above 2.
  for (std::int32_t p = 2; p <= x && p <= y && ladder.count < ladder_capacity;) {
    if (x % p == 0 && y % p == 0) {
      x /= p;
      y /= p;
      const auto k = static_cast<std::size_t>(ladder.count++);
      ladder.divisors[k] = p;
      ladder.first[k + 1] = x;
      ladder.second[k + 1] = y;
    } else {
      ++p;
    }
  }
}

}  // namespace sansu
