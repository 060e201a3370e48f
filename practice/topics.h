// The topics of practice, one row each: what practice, the worksheets, the
// command line and the page know of a topic. Data only, in a header: each
// file that reads it compiles its own copy in its own encoding, code page
// 932 for the screen and UTF-8 for the worksheets and the page, so nothing
// here has external linkage. (A target that reads it in UTF-8 puts the
// source tree ahead of the code page 932 copies that compilers without
// -fexec-charset build from, cmake/Cp932.cmake.) The generator and the checker of a topic's
// problems are a case each of a switch over practice_topic (problems.cpp,
// answers.cpp), which the compiler checks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "menu/exercises.h"

namespace sansu {

// The six kinds of problem, in the order of the practice menu.
enum practice_topic : std::uint8_t {
  topic_lcm,
  topic_gcd,
  topic_reduce,
  topic_common,
  topic_add,
  topic_subtract
};
constexpr int practice_topic_count = 6;

// How an answer is written.
enum answer_form : std::uint8_t {
  form_whole,          // a whole number: 12
  form_number,         // a whole number, a fraction or a mixed number: 3, 7/6, 4 1/6
  form_two_fractions,  // two fractions: 3/6 4/6
};

// A topic's words, and those of mixed review, which draws from every topic.
struct topic_words {
  std::string_view name;        // the practice menu's and a sheet's: 分数のたし算
  std::string_view short_name;  // as a teacher may type it, and in the help: たし算
  std::string_view romaji;      // the command line's and the page's: add
  std::string_view question;    // what a sheet asks, once at its top
};

// How a sheet prints a topic's problems.
struct topic_sheet {
  std::string_view label;           // before each problem of a mixed sheet; empty where the figure says it
  std::string_view operator_text;   // between a pair's operands; empty where no pair is drawn
  std::string_view operator_words;  // the operator read out
  std::int8_t per_page;             // problems on a page: two columns of half as many
};

struct topic_row {
  practice_topic topic;  // the row's own place in the table
  topic_words words;
  std::string_view record_word;  // the topic in the lines of the record
  std::int8_t levels;            // levels 1 to this
  exercise_id exercise;          // the exercise whose working the problems show
  answer_form form;
  topic_sheet sheet;
};

namespace topic_questions {
constexpr std::string_view worked =
    "計算しましょう。答えは 約分して、仮分数は 帯分数に なおしましょう。";
}  // namespace topic_questions

constexpr std::array<topic_row, practice_topic_count> topic_table = {{
    {topic_lcm, {"最小公倍数", "最小公倍数", "lcm", "二つの 数の 最小公倍数を もとめましょう。"}, "lcm", 3, exercise_id_lcm, form_whole, {"最小公倍数", "", "", 10}},
    {topic_gcd, {"最大公約数", "最大公約数", "gcd", "二つの 数の 最大公約数を もとめましょう。"}, "gcd", 3, exercise_id_gcd, form_whole, {"最大公約数", "", "", 10}},
    {topic_reduce, {"約分", "約分", "reduce", "約分しましょう。仮分数は 帯分数に なおしましょう。"}, "reduce", 3, exercise_id_reduce, form_number, {"約分", "", "", 10}},
    {topic_common, {"通分", "通分", "common", "通分しましょう。"}, "common", 3, exercise_id_common_denominator, form_two_fractions, {"通分", "と", "と", 10}},
    {topic_add, {"分数のたし算", "たし算", "add", topic_questions::worked}, "add", 5, exercise_id_add, form_number, {"", "＋", "たす", 6}},
    {topic_subtract, {"分数のひき算", "ひき算", "subtract", topic_questions::worked}, "subtract", 5, exercise_id_subtract, form_number, {"", "－", "ひく", 6}},
}};

// Mixed review's words: a choice after the topics, not a kind of problem.
constexpr topic_words mixed_review = {
    "まぜて ふくしゅう", "まぜて", "mixed",
    "もんだいに こたえましょう。答えは 約分して、仮分数は 帯分数に なおしましょう。"};

// A choice of the practice menu, the worksheets and the page: a topic
// (0 to practice_topic_count - 1), or mixed review after them.
constexpr int mixed_choice = practice_topic_count;
constexpr int topic_choice_count = practice_topic_count + 1;

namespace {

constexpr const topic_words& choice_words(int choice) {
  return choice == mixed_choice ? mixed_review : topic_table[static_cast<std::size_t>(choice)].words;
}

// The most levels of any topic: mixed review's.
constexpr int most_levels() {
  int most = 1;
  for (const topic_row& row : topic_table) most = row.levels > most ? row.levels : most;
  return most;
}

constexpr int choice_levels(int choice) {
  return choice == mixed_choice ? most_levels() : topic_table[static_cast<std::size_t>(choice)].levels;
}

// A mixed sheet's pages hold as few problems as the topic with the fewest.
constexpr int choice_per_page(int choice) {
  if (choice != mixed_choice) return topic_table[static_cast<std::size_t>(choice)].sheet.per_page;
  int fewest = topic_table[0].sheet.per_page;
  for (const topic_row& row : topic_table) fewest = row.sheet.per_page < fewest ? row.sheet.per_page : fewest;
  return fewest;
}

// Every row in its place with every field given: a row left out, or a
// field, fails the build.
constexpr bool words_given(const topic_words& w) {
  return !w.name.empty() && !w.short_name.empty() && !w.romaji.empty() && !w.question.empty();
}

constexpr bool topic_table_complete() {
  for (std::size_t t = 0; t < topic_table.size(); ++t) {
    const topic_row& row = topic_table[t];
    if (row.topic != t || !words_given(row.words) || row.record_word.empty() || row.levels < 1) return false;
    if (row.sheet.operator_text.empty() != row.sheet.operator_words.empty()) return false;
    if (row.sheet.per_page < 2 || row.sheet.per_page % 2 != 0) return false;
  }
  return words_given(mixed_review);
}
static_assert(topic_table_complete(), "topic_table: a row or a field is missing");

}  // namespace

}  // namespace sansu
