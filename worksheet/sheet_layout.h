// The printed page, measured in tenths of a millimetre: the paper, the
// block of each page inside the print margin, its header and footer, and
// the cells of the problems. A page holds as many problems as cells of
// their size fit; every page of a sheet and of its key has the same cells,
// so that a key's answer stands where its sheet's box is. Constant
// expressions, read by the worksheets and by the page's tables.
#pragma once

#include <cstdint>

#include "practice/topics.h"

namespace sansu {

enum paper_size : std::uint8_t { paper_a4, paper_b5 };

struct paper_layout {
  int width;   // the paper
  int height;
  int figure_font;  // the size of a problem's fraction digits; a whole part is larger
  int line;         // the height of a problem's line of fractions
};

constexpr paper_layout paper_layouts[2] = {
    {2100, 2970, 70, 180},  // A4
    {1820, 2570, 64, 170},  // JIS B5
};

// Every engine prints inside a margin of its own or of the page's: the
// block of a page is the paper less this all round, and a millimetre less
// in height, so that it never spills onto a page of its own.
constexpr int print_margin = 80;
constexpr int block_spare = 10;
constexpr int block_padding_top = 20;    // and the same at the bottom
constexpr int block_padding_side = 30;
constexpr int head_height = 420;  // the title, the kind and the name, the instruction
constexpr int foot_height = 70;
constexpr int column_gap = 60;
constexpr int columns = 2;
constexpr int most_rows = 10;
// Over each problem a rule and a little room above its line.
constexpr int cell_top = 30;
// The line of a problem that is two whole numbers.
constexpr int whole_line = 100;

constexpr const paper_layout& layout_of(paper_size paper) { return paper_layouts[paper]; }

constexpr int block_width(paper_size paper) { return layout_of(paper).width - 2 * print_margin; }
constexpr int block_height(paper_size paper) {
  return layout_of(paper).height - 2 * print_margin - block_spare;
}
constexpr int inner_width(paper_size paper) { return block_width(paper) - 2 * block_padding_side; }
constexpr int list_height(paper_size paper) {
  return block_height(paper) - 2 * block_padding_top - head_height - foot_height;
}
constexpr int column_width(paper_size paper) {
  return (inner_width(paper) - (columns - 1) * column_gap) / columns;
}

// The height of the cell of a problem of `topic` at `level`.
constexpr int topic_cell(int topic, int level, paper_size paper) {
  const topic_row& row = topic_table[static_cast<std::size_t>(topic)];
  const int clamped = level > row.levels ? row.levels : level;
  const int line = row.form == form_whole ? whole_line : layout_of(paper).line;
  return cell_top + line + 10 * row.level[static_cast<std::size_t>(clamped - 1)].room;
}

// A choice's cell: a mixed sheet's as large as its largest topic's, with
// a line above for the problem's topic.
constexpr int label_line = 45;
constexpr int sheet_cell(int choice, int level, paper_size paper) {
  if (choice != mixed_choice) return topic_cell(choice, level, paper);
  int largest = 0;
  for (int t = 0; t < practice_topic_count; ++t) {
    const int cell = topic_cell(t, level, paper);
    largest = cell > largest ? cell : largest;
  }
  return largest + label_line;
}

constexpr int sheet_rows(int choice, int level, paper_size paper) {
  const int rows = list_height(paper) / sheet_cell(choice, level, paper);
  return rows > most_rows ? most_rows : rows < 1 ? 1 : rows;
}

// The problems a page of the choice at the level holds: a full sheet.
constexpr int page_capacity(int choice, int level, paper_size paper) {
  return columns * sheet_rows(choice, level, paper);
}

// ---- How many problems a level has ----

// The most problems a sheet may ask for.
constexpr int largest_problem_count = 200;

// A topic's problems on a mixed sheet of `count`: one in every turn of all
// the topics, and one of the last turn's where the count leaves one for it.
constexpr int mixed_share(int topic, int count) {
  return count / practice_topic_count + (topic < count % practice_topic_count ? 1 : 0);
}

// The different problems of a topic at a level (its highest where the
// level is beyond it), largest_problem_count where more.
constexpr int topic_pool(int topic, int level) {
  const topic_row& row = topic_table[static_cast<std::size_t>(topic)];
  const int pool = row.level[static_cast<std::size_t>((level > row.levels ? row.levels : level) - 1)].pool;
  return pool == 0 ? largest_problem_count : pool;
}

// The ways to choose k of n, counted up to `enough`: C(n, k) is C(n, n - k),
// and grows with k up to n / 2.
constexpr int choices_of(int n, int k, int enough) {
  if (k > n) return 0;
  if (k > n - k) k = n - k;
  std::int64_t ways = 1;
  for (int i = 0; i < k; ++i) {
    ways = ways * (n - i) / (i + 1);
    if (ways >= enough) return enough;
  }
  return static_cast<int>(ways);
}

// The most problems a sheet of the choice at the level holds with none
// twice: the level's pool, or for a mixed sheet as many as each topic's
// pool allows in turns of every topic; largest_problem_count where more.
constexpr int most_sheet_problems(int choice, int level) {
  if (choice != mixed_choice) return topic_pool(choice, level);
  int most = 0;
  while (most < largest_problem_count) {
    bool fits = true;
    for (int t = 0; t < practice_topic_count; ++t) fits = fits && mixed_share(t, most + 1) <= topic_pool(t, level);
    if (!fits) break;
    ++most;
  }
  return most;
}

// The count of a sheet asked for no count: a full page, or all the level
// has where that is less.
constexpr int full_sheet_count(int choice, int level, paper_size paper) {
  const int page = page_capacity(choice, level, paper);
  const int most = most_sheet_problems(choice, level);
  return page < most ? page : most;
}

// The table of a class set's answers, before the keys: a row for each
// sheet, its number and code first, then a column for each problem. A page
// holds as many rows and columns as fit; a sheet's row goes on over the
// next pages when its columns do not fit one.
constexpr int answer_head_row = 80;
constexpr int answer_row = 90;         // a row of fractions
constexpr int answer_whole_row = 65;   // a row of whole numbers
// The sheet's number, and its code of up to 16 letters.
constexpr int answer_first_columns(int code_length) { return 120 + 22 * code_length; }

constexpr bool choice_has_form(int choice, answer_form form) {
  for (int t = 0; t < practice_topic_count; ++t) {
    if ((choice == mixed_choice || choice == t) && topic_table[static_cast<std::size_t>(t)].form == form) {
      return true;
    }
  }
  return false;
}

constexpr int answer_row_height(int choice) {
  return choice_has_form(choice, form_number) || choice_has_form(choice, form_two_fractions)
             ? answer_row
             : answer_whole_row;
}

constexpr int answer_column(int choice) {
  return choice_has_form(choice, form_two_fractions) ? 170
         : choice_has_form(choice, form_number)      ? 100
                                                     : 85;
}

constexpr int answer_rows_per_page(int choice, paper_size paper) {
  return (list_height(paper) - answer_head_row) / answer_row_height(choice);
}

constexpr int answer_columns_per_page(int choice, paper_size paper, int code_length) {
  return (inner_width(paper) - answer_first_columns(code_length)) / answer_column(choice);
}

}  // namespace sansu
