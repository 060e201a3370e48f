// What the files of worksheet/ share: the problems of the sheet being
// written, and the pieces of its figures and pages.
#pragma once

#include <cstdint>
#include <string_view>

#include "fractions/working.h"
#include "practice/problems.h"
#include "worksheet/worksheet.h"

namespace sansu {

// ---- sheet_problems.cpp ----

// The problems of the sheet whose code is `code`, drawn anew from the code
// alone, so that any one sheet of a set can be printed again by itself.
extern practice_problem sheet_problems[largest_problem_count];
void draw_sheet_problems(const worksheet_request& request, std::string_view code);

// ---- figures_html.cpp ----

// A figure of a working in print: ASCII digits set together, the whole
// part larger than the fraction's, the fraction's bar a border; the
// operator of the problem's topic between a pair's operands.
void figure_html(const practice_problem& problem, const figure_numbers& figure);
// The two numbers of 最小公倍数 and 最大公約数: 「8 と 4」.
void two_numbers_html(const practice_problem& problem);

// A problem's answer: the last figure of its working (two fractions for
// 通分), or the number of 最小公倍数 and 最大公約数.
struct sheet_answer {
  bool whole;               // the number below, and no figure
  std::int32_t number;
  figure_numbers figure;
};
// The problem's working and its answer. The working of 最小公倍数 and
// 最大公約数 has no figures.
void work_out_sheet_problem(const practice_problem& problem, working& w, sheet_answer& answer);
void sheet_answer_html(const practice_problem& problem, const sheet_answer& answer);

// ---- sheet_style.cpp ----

// The document's <style>: the paper's size and every length of the page.
void style_html(paper_size paper);

// Text with a word above the pupils' grade written {漢字|かんじ}: the
// reading printed above the word (ruby); everything escaped.
void text_with_readings_html(std::string_view text);

}  // namespace sansu
