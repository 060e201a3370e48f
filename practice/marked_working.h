// The working of a problem the pupil missed, drawn as the textbook writes
// it: the exercise's figures with the marks beside them (×３ where 通分
// multiplied, ÷２ where 約分 divided, 「６と ４の 最小公倍数は １２」); for
// 最小公倍数 the multiples of each number listed, for 最大公約数 the two
// numbers divided by their common factors; and 「← ここ」 beside the
// mistake's step.
#pragma once

#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/problems.h"

namespace sansu {

// 「１２と １８の 最小公倍数」 from the left of the row.
void put_whole_problem(const practice_problem& problem, int row);

// The problem's working (work_out_problem's, none for the whole numbers)
// from the row below the verdict's lines on, marked at the verdict's step.
void draw_marked_working(const practice_problem& problem, const working& w,
                         const answer_verdict& verdict);

}  // namespace sansu
