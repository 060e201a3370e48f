// The marks a textbook writes beside a working, worked out as numbers
// before anything is drawn: beside each fraction of a step the number both
// its terms were multiplied by (通分) or divided by (約分), and the least
// common multiple that made the denominators common; for 最大公約数 the two
// numbers divided by their common prime factors, a row for each. Pure:
// practice draws them, and a printed key may.
#pragma once

#include <array>
#include <cstdint>

#include "fractions/working.h"

namespace sansu {

enum mark_kind : std::uint8_t { mark_none, mark_times, mark_divided };

// The mark of one figure: for each of its fractions (a pair's two, a single
// fraction's first), the number, 0 where that fraction has none.
struct figure_mark {
  mark_kind kind;
  std::int32_t first;
  std::int32_t second;
};

struct working_marks {
  std::array<figure_mark, working_capacity> figures;
  // 「６と ４の 最小公倍数は １２」 under the figure `sentence_figure`, when
  // the working makes two denominators common (least 0: none).
  std::int32_t denominator1;
  std::int32_t denominator2;
  std::int32_t least;
  int sentence_figure;
};

// The marks of a working of the fraction topics (work_out_problem).
void work_out_marks(const working& w, working_marks& marks);

// a and b divided by their common prime factors, smallest first: row 0 is
// a and b, row k + 1 the row k divided by divisors[k]; the last row's two
// numbers have no common factor. The greatest common divisor is the
// product of the divisors (1 when there are none).
constexpr int ladder_capacity = 31;
struct division_ladder {
  int count;  // divisors
  std::array<std::int32_t, ladder_capacity> divisors;
  std::array<std::int32_t, ladder_capacity + 1> first;
  std::array<std::int32_t, ladder_capacity + 1> second;
};
void work_out_ladder(std::int32_t a, std::int32_t b, division_ladder& ladder);

}  // namespace sansu
