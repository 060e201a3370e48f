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
