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

// What makes a problem of a level harder or easier: a kind (the relation of
// its two numbers or denominators, a carry or a borrow, a reduction of the
// answer, whole parts) and its size in sixths of the level's sizes (the
// larger number, the given denominator, the common denominator). A stratum
// is a kind with a sixth.
constexpr int kind_count = 32;
constexpr int size_parts = 6;
constexpr int stratum_count = size_parts * kind_count;

// The mix of the level being written: each stratum by its share of draws
// of the level sampled from a code of their own, and the sizes that part
// the sixths.
struct level_mix {
  int topic = -1;
  int level = 0;
  std::int32_t part_ends[size_parts - 1] = {};
  int share[stratum_count] = {};
};

// What a place of a sheet takes: a topic, and for a sheet of one topic a
// stratum (-1: any).
struct place_plan {
  practice_topic topic;
  int stratum;
};

// The keys of a sheet's problems in open addressing, twice as many slots
// as a sheet has problems at most.
constexpr int seen_slots = 512;
static_assert(seen_slots >= 2 * largest_problem_count);

// The worksheets' state.
struct worksheet_state {
  // Each sheet's problems, drawn once from its code and read by its pages,
  // the table of answers and its key.
  practice_problem problems[largest_version_count][largest_problem_count];
  // While a sheet is drawn: the keys of its problems so far, the mix of its
  // level and what each of its places takes.
  std::uint64_t seen[seen_slots];
  level_mix mix;
  place_plan plan[largest_problem_count];
};
extern worksheet_state worksheet;

// Draws the problems of sheet `version` (0 for the first) of the request
// into worksheet.problems[version], from the sheet's code alone, so that
// any one sheet of a set can be printed again by itself.
void draw_sheet_problems(const worksheet_request& request, std::string_view code, int version);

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
