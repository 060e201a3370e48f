#include "practice/marked_working.h"

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "console/geometry.h"
#include "figures/figures.h"
#include "fractions/working.h"
#include "menu/exercises.h"
#include "practice/answers.h"
#include "practice/marks.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

namespace {

// The rows of the whole-number topics' working: the problem, the multiples
// or the division by common factors, and the result.
constexpr int whole_problem_row = 8;
constexpr int whole_first_row = 10;
constexpr int whole_column = 3;

void put_wide(std::int64_t value) {
  number_slot text;
  set_wide_number(text, static_cast<std::int32_t>(value));
  put("%s", text);
}

// The columns a number takes in full-width digits.
int wide_columns(std::int64_t value) {
  int digits = 1;
  for (std::int64_t rest = value / 10; rest != 0; rest /= 10) ++digits;
  return 2 * digits;
}

// A number right-aligned in a field of `columns`.
void put_wide_in(std::int64_t value, int columns) {
  for (int c = wide_columns(value); c < columns; ++c) put(" ");
  put_wide(value);
}

// ---- 「← ここ」 ----

// 「← ここ」 on the row, two columns behind `end`, the last column of what
// stands on it.
void put_mark(int row, int end) {
  constexpr int mark_columns = 7;
  int column = end + 3;
  if (column > screen_columns - mark_columns + 1) column = screen_columns - mark_columns + 1;
  move_to(row, column);
  put("← ここ");
}

// The last column of the band of figure `index`: the end of the band's
// last figure, from the working's places and the figures' measures.
int band_end(const working& w, int index) {
  int end = 0;
  for (int i = 0; i < w.count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (w.rows[at] != w.rows[static_cast<std::size_t>(index)]) continue;
    const int last = w.cols[at] + figure_columns(w.figures[at]);
    if (last > end) end = last;
  }
  return end;
}

// The figure a mark at the step goes beside: the step's own, else the first
// of a later step, else the answer, the last; 0 when there is none.
int marked_figure(const working& w, working_step step) {
  for (int i = 1; i < w.count; ++i) {
    if (w.steps[static_cast<std::size_t>(i)] == step) return i;
  }
  for (int i = 1; i < w.count; ++i) {
    if (w.steps[static_cast<std::size_t>(i)] > step) return i;
  }
  return w.count - 1;
}

// ---- the marks beside the fractions ----

// "×３" or "÷２" on the row above the n-th fraction of the figure, centred
// on its bar: each band's marks stand above it, on the blank row that parts
// it from the band before.
void put_fraction_mark(const working& w, int index, int n, mark_kind kind, std::int32_t value) {
  const auto at = static_cast<std::size_t>(index);
  int starts[2] = {0, 0};
  if (value <= 1 || figure_bar_starts(w.figures[at], starts) <= n) return;
  const int start = w.cols[at] + 1 + starts[n];
  const int columns = 2 + wide_columns(value);
  const int column = start + (bar_columns - columns + 1) / 2;
  move_to(w.rows[at], column < 1 ? 1 : column);
  put("%s", kind == mark_times ? "×" : "÷");
  put_wide(value);
}

void draw_marks(const working& w) {
  working_marks marks;
  work_out_marks(w, marks);
  for (int i = 1; i < w.count; ++i) {
    const figure_mark& mark = marks.figures[static_cast<std::size_t>(i)];
    if (mark.kind == mark_none) continue;
    put_fraction_mark(w, i, 0, mark.kind, mark.first);
    put_fraction_mark(w, i, 1, mark.kind, mark.second);
  }
  if (marks.least == 0) return;
  // 「６と ４の 最小公倍数は １２」: under the problem when the step stands
  // beside it, else under the step's marks.
  const auto step = static_cast<std::size_t>(marks.sentence_figure);
  if (w.rows[step] == w.rows[0]) {
    move_to(w.rows[0] + band_rows, w.cols[0] + 1);
  } else {
    move_to(w.rows[step] + band_rows + 1, w.cols[step] - 1);
  }
  put_wide(marks.denominator1);
  put("と ");
  put_wide(marks.denominator2);
  put("の 最小公倍数は ");
  put_wide(marks.least);
}

// ---- the whole-number topics ----

// 「４の 倍数： ４，８，１２，…」, the list starting at `column`, up to the
// least common multiple; where it would run past the screen, its first
// ones, "…" and the multiple.
void put_multiples(int row, std::int32_t n, std::int32_t least, int list_column) {
  move_to(row, whole_column);
  put_wide(n);
  put("の 倍数：");
  move_to(row, list_column);
  constexpr int room = screen_columns - 4;
  std::int64_t columns = list_column;
  const std::int32_t count = least / n;
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::int64_t m = std::int64_t{k} * n;
    const bool last = k == count;
    if (!last && columns + wide_columns(m) + 2 + 4 + wide_columns(least) + 2 > room) {
      put("…，");
      put_wide(least);
      break;
    }
    put_wide(m);
    put(last ? "，…" : "，");
    columns += wide_columns(m) + 2;
  }
}

void draw_lcm_working(std::int32_t a, std::int32_t b, int& result_row, int& result_end) {
  const std::int32_t least = lcm(a, b);
  const int label = wide_columns(a > b ? a : b) + 10;
  put_multiples(whole_first_row, a, least, whole_column + label);
  put_multiples(whole_first_row + 1, b, least, whole_column + label);
  result_row = whole_first_row + 3;
  move_to(result_row, whole_column);
  put_wide(a);
  put("と ");
  put_wide(b);
  put("の 最小公倍数は ");
  put_wide(least);
  result_end = cursor_column() - 1;
}

// The two numbers divided by their common prime factors, a bar under each
// row, as a textbook writes it:
//    ２）１２　１８
//      ──────────
//    ３）　６　　９
//      ──────────
//          ２　　３
// A line of bar segments under a row of the ladder, drawn as the figures
// draw their bars, a fraction's bar's length at a time.
void draw_rule(int segments) {
  constexpr int longest_bar = 6;
  for (; segments > 0; segments -= longest_bar) {
    draw_bars("", segments < longest_bar ? segments : longest_bar, "", 0, "");
  }
}

// 「７の 約数： １，７」: every divisor of n.
void put_divisors(int row, std::int32_t n, int list_column) {
  move_to(row, whole_column);
  put_wide(n);
  put("の 約数：");
  move_to(row, list_column);
  for (std::int32_t d = 1; d <= n; ++d) {
    if (n % d != 0) continue;
    if (d > 1) put("，");
    put_wide(d);
  }
}

void draw_gcd_working(std::int32_t a, std::int32_t b, int& result_row, int& result_end) {
  division_ladder ladder;
  work_out_ladder(a, b, ladder);
  const std::int32_t g = gcd(a, b);
  if (ladder.count == 0) {
    // No common factor to divide by: the divisors of each, 1 the only one
    // they share.
    const int label = wide_columns(a > b ? a : b) + 10;
    put_divisors(whole_first_row, a, whole_column + label);
    put_divisors(whole_first_row + 1, b, whole_column + label);
    result_row = whole_first_row + 3;
    move_to(result_row, whole_column);
    put_wide(a);
    put("と ");
    put_wide(b);
    put("の 最大公約数は １");
    result_end = cursor_column() - 1;
    return;
  }
  int divisor_columns = 2;
  for (int k = 0; k < ladder.count; ++k) {
    const int c = wide_columns(ladder.divisors[static_cast<std::size_t>(k)]);
    if (c > divisor_columns) divisor_columns = c;
  }
  const int field = wide_columns(a > b ? a : b) + 2;
  int row = whole_first_row;
  for (int k = 0; k <= ladder.count; ++k) {
    const auto at = static_cast<std::size_t>(k);
    move_to(row, whole_column);
    if (k < ladder.count) {
      put_wide_in(ladder.divisors[at], divisor_columns);
      put("）");
    } else {
      move_to(row, whole_column + divisor_columns + 2);
    }
    put_wide_in(ladder.first[at], field);
    put_wide_in(ladder.second[at], field);
    if (k < ladder.count) {
      move_to(row + 1, whole_column + divisor_columns + 2);
      draw_rule(2 * field);
      row += 2;
    } else {
      row += 1;
    }
  }
  result_row = row + 1;
  move_to(result_row, whole_column);
  put_wide(a);
  put("と ");
  put_wide(b);
  put("の 最大公約数は ");
  if (ladder.count > 1) {
    for (int k = 0; k < ladder.count; ++k) {
      if (k > 0) put("×");
      put_wide(ladder.divisors[static_cast<std::size_t>(k)]);
    }
    put("＝");
  }
  put_wide(g);
  result_end = cursor_column() - 1;
}

}  // namespace

void put_whole_problem(const practice_problem& p, int row) {
  move_to(row, whole_column);
  put_wide(p.numbers[0]);
  put("と ");
  put_wide(p.numbers[1]);
  put("の %s", topic_table[p.topic].words.name.data());
}

void draw_marked_working(const practice_problem& p, const working& w, const answer_verdict& verdict) {
  const exercise_id exercise = topic_table[p.topic].exercise;
  switch (exercise) {
    case exercise_id_lcm:
    case exercise_id_gcd: {
      put_whole_problem(p, whole_problem_row);
      int result_row = 0;
      int result_end = 0;
      if (exercise == exercise_id_lcm) {
        draw_lcm_working(p.numbers[0], p.numbers[1], result_row, result_end);
      } else {
        draw_gcd_working(p.numbers[0], p.numbers[1], result_row, result_end);
      }
      if (verdict.marked) put_mark(result_row, result_end);
      return;
    }
    case exercise_id_primes:
    case exercise_id_reduce:
    case exercise_id_common_denominator:
    case exercise_id_add:
    case exercise_id_subtract: break;
  }
  // The exercise's own figures at the working's places; a reduction may go
  // on to the mixed number, a figure of its own.
  draw_exercise(exercise, p.numbers, w);
  draw_marks(w);
  if (!verdict.marked) return;
  const int marked = marked_figure(w, verdict.step);
  if (marked > 0) put_mark(w.rows[static_cast<std::size_t>(marked)] + middle_row, band_end(w, marked));
}

}  // namespace sansu
