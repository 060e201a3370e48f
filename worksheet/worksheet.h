// Printed worksheets: one HTML document of sheets for pupils (a header with
// the class, number, name, date and a score box, the instruction of the
// level, numbered problems in print, each with an answer box and room to
// work) and, after them, for a class set a table of every sheet's answers,
// then each sheet's key: its pages again with the answers in their boxes
// and the working in the room. The problems come from the practice
// generator, seeded by a sheet's code, so the same code gives the same
// sheet again.
#pragma once

#include <cstdint>
#include <string_view>

#include "practice/answers.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "worksheet/sheet_layout.h"

namespace sansu {

constexpr int largest_version_count = 100;
constexpr int largest_title_characters = 80;

struct worksheet_request {
  int topic;     // a choice of topics.h: a practice_topic or mixed_choice, each
                 // problem of a mixed sheet of any topic, at the level asked or
                 // at that topic's highest
  int level;     // 1 to choice_levels(topic)
  int count;     // problems on each sheet, 1 to largest_problem_count
                 // (page_capacity: a full page)
  int versions;  // sheets, 1 to largest_version_count, each of its own code
  bool answers;  // the key after the sheets
  paper_size paper;
  std::string_view title;  // check_title's title_fine, or empty for the default
  std::string_view code;   // code_is_valid: the first sheet's code
};

// The topic a name stands for: the romaji of the command line (lcm gcd
// reduce common add subtract mixed) or the Japanese, in UTF-8.
bool find_worksheet_topic(std::string_view name, int& topic);
// The short Japanese name of a topic in UTF-8, for the help.
std::string_view worksheet_topic_name(int topic);

// The code of sheet `version` (0 for the first) of a set whose first code
// is `code`: the first is the code itself; every later one a code of its
// own, so that any one sheet can be printed again alone.
void sheet_code(std::string_view code, int version, char (&out)[code_capacity]);

// How many different sheets of `count` problems the level has, counted up
// to largest_version_count + 1.
int most_different_sheets(int choice, int level, int count);

// Pages of the document: the sheets, then when the key is asked the table
// of a class set's answers and the keys.
int worksheet_pages(const worksheet_request& request);

// Writes the whole document through host_document_write (console/host.h).
void write_worksheet(const worksheet_request& request);

// A problem as the sheets write it, in the document's HTML: its figure, or
// the two numbers of 最小公倍数 and 最大公約数; and an answer to it the same
// way (two fractions joined by と). figure_styles is the CSS they need.
void problem_figure_html(const practice_problem& problem);
void answer_figure_html(const practice_problem& problem, const practice_answer& answer);
extern const std::string_view figure_styles;

}  // namespace sansu
