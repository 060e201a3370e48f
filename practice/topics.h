// The topics of practice, one row each: what practice, the worksheets, the
// command line and the page know of a topic. Data only, in a header: each
// file that reads it compiles its own copy in its own encoding, code page
// 932 for the screen and UTF-8 for the worksheets and the page, so nothing
// here has external linkage. (A target that reads it in UTF-8 puts the
// source tree ahead of the code page 932 copies that compilers without
// -fexec-charset build from, cmake/Cp932.cmake.) The generator and the checker of a topic's
// problems are a case each of a switch over practice_topic (problems.cpp,
// answers.cpp), which the compiler checks; what follows from how a problem
// is worked (its right answer, its text in the record, its mistakes, its
// steps, its marked working, its order on a sheet) is a switch over the
// exercise of its row.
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
};

// How a sheet prints a topic's problems.
struct topic_sheet {
  std::string_view label;           // before each problem of a mixed sheet; empty where the figure says it
  std::string_view operator_text;   // between a pair's operands; empty where no pair is drawn
  std::string_view operator_words;  // the operator read out
};

// A level of a topic: what it asks, as a teacher reads it (the page's
// panel), and how a sheet of it is printed.
struct level_row {
  std::string_view description;  // the teacher's words
  // What a sheet of the level asks the pupil, once at its top, in words its
  // pupils read; a word whose kanji are above their grade as {仮|か}, printed
  // with its reading above it.
  std::string_view instruction;
  std::int8_t room;  // millimetres left under each problem of a sheet for the working
  // The different problems the level has (a pair in either order counted
  // once) where that is fewer than a sheet may hold; 0 for more.
  std::int16_t pool;
};
constexpr int most_level_rows = 7;
using level_rows = std::array<level_row, most_level_rows>;

struct topic_row {
  practice_topic topic;  // the row's own place in the table
  topic_words words;
  std::string_view record_word;  // the topic in the lines of the record
  std::int8_t levels;            // levels 1 to this
  level_rows level;              // level n in level[n - 1]; the rows past `levels` empty
  exercise_id exercise;          // the exercise that works the problems: their numbers are its entry
  answer_form form;
  topic_sheet sheet;
};

// The rooms: under a problem worked in one step, a little room; in two,
// room for a line of handwritten fractions; in three or four, for two.
constexpr level_rows lcm_levels = {{
    {"30までで、一方が もう一方の倍数（小さいほうは 10 まで）", "二つの 数の 最小公倍数を もとめましょう。", 12, 47},
    {"20までで、どちらも もう一方の倍数でない、最小公倍数は 60 まで", "二つの 数の 最小公倍数を もとめましょう。", 16, 42},
    {"30までで、最小公倍数が 30 から 150（12 と 18、8 と 9）", "二つの 数の 最小公倍数を もとめましょう。", 20, 70},
}};
constexpr level_rows gcd_levels = {{
    {"30までで、一方が もう一方の倍数（小さいほうは 10 まで）", "二つの 数の 最大公約数を もとめましょう。", 12, 47},
    {"20までで、1 より大きい公約数があり、どちらも もう一方の倍数でない", "二つの 数の 最大公約数を もとめましょう。", 16, 36},
    {"50まで、一つは 21 以上（互いに素のこともある）", "二つの 数の 最大公約数を もとめましょう。", 20, 0},
}};
constexpr level_rows reduce_levels = {{
    {"2、3、5 の どれかで 一度わる（分母 20 まで）", "約分しましょう。", 10, 47},
    {"最大公約数でわる（12/18、分母 40 まで）", "約分しましょう。", 12, 61},
    {"仮分数を約分して 帯分数に", "約分して、帯分数に なおしましょう。", 15, 168},
}};
constexpr level_rows common_levels = {{
    {"一方の分母が もう一方の倍数（1/2 と 1/4）", "通分しましょう。", 10, 80},
    {"分母が互いに素（1/3 と 1/4）", "通分しましょう。", 10, 0},
    {"分母が公約数をもつ（1/6 と 3/4）", "通分しましょう。", 12, 0},
}};
constexpr level_rows add_levels = {{
    {"分母が同じ、和が 1 より小さい", "計算しましょう。", 6, 45},
    {"分母が同じ、くり上がりあり", "計算しましょう。{仮|か}分数の 答えは 帯分数に なおしましょう。", 15, 45},
    {"分母が同じ 帯分数どうし（くり上がりも）", "計算しましょう。答えは 帯分数で 書きましょう。", 15, 0},
    {"分母がちがう、一方が もう一方の倍数（約分も）", "通分して 計算しましょう。約分できる ときは 約分しましょう。", 15, 40},
    {"分母がちがう（互いに素か、公約数をもつ。約分も）", "通分して 計算しましょう。答えは 約分して、帯分数で 書きましょう。", 20, 0},
    {"分母がちがう 帯分数どうし（くり上がりと約分も）", "計算しましょう。答えは 約分して、帯分数で 書きましょう。", 28, 0},
}};
constexpr level_rows subtract_levels = {{
    {"分母が同じ、真分数どうし", "計算しましょう。", 6, 76},
    {"分母が同じ、帯分数から（くり下がりなし）", "計算しましょう。", 8, 0},
    {"分母が同じ、帯分数から くり下がりあり", "計算しましょう。", 15, 0},
    {"整数から 分数や帯分数を ひく（3 − 1 2/5）", "計算しましょう。", 15, 0},
    {"分母がちがう、一方が もう一方の倍数（約分も）", "通分して 計算しましょう。約分できる ときは 約分しましょう。", 15, 80},
    {"分母がちがう（互いに素か、公約数をもつ。約分も）", "通分して 計算しましょう。約分できる ときは 約分しましょう。", 15, 0},
    {"分母がちがう 帯分数から、くり下がりあり（約分も）", "計算しましょう。約分できる ときは 約分しましょう。", 28, 0},
}};

constexpr std::array<topic_row, practice_topic_count> topic_table = {{
    {topic_lcm, {"最小公倍数", "最小公倍数", "lcm"}, "lcm", 3, lcm_levels, exercise_id_lcm, form_whole, {"最小公倍数", "", ""}},
    {topic_gcd, {"最大公約数", "最大公約数", "gcd"}, "gcd", 3, gcd_levels, exercise_id_gcd, form_whole, {"最大公約数", "", ""}},
    {topic_reduce, {"約分", "約分", "reduce"}, "reduce", 3, reduce_levels, exercise_id_reduce, form_number, {"約分", "", ""}},
    {topic_common, {"通分", "通分", "common"}, "common", 3, common_levels, exercise_id_common_denominator, form_two_fractions, {"通分", "と", "と"}},
    {topic_add, {"分数のたし算", "たし算", "add"}, "add", 6, add_levels, exercise_id_add, form_number, {"", "+", "たす"}},
    {topic_subtract, {"分数のひき算", "ひき算", "subtract"}, "subtract", 7, subtract_levels, exercise_id_subtract, form_number, {"", "−", "ひく"}},
}};

// Mixed review's words: a choice after the topics, not a kind of problem.
constexpr topic_words mixed_review = {"まぜて ふくしゅう", "まぜて", "mixed"};
// Its levels: each topic at that level or at its highest. A problem's room
// is its topic's at its level.
constexpr level_rows mixed_levels = {{
    {"どの単元も レベル 1", "もんだいに 答えましょう。", 0, 0},
    {"どの単元も レベル 2", "答えは 約分して、帯分数で 書きましょう。", 0, 0},
    {"どの単元も レベル 3", "答えは 約分して、帯分数で 書きましょう。", 0, 0},
    {"どの単元も レベル 4（ない単元は いちばん上の レベル）", "答えは 約分して、帯分数で 書きましょう。", 0, 0},
    {"どの単元も レベル 5（ない単元は いちばん上の レベル）", "答えは 約分して、帯分数で 書きましょう。", 0, 0},
    {"どの単元も レベル 6（ない単元は いちばん上の レベル）", "答えは 約分して、帯分数で 書きましょう。", 0, 0},
    {"どの単元も レベル 7（ない単元は いちばん上の レベル）", "答えは 約分して、帯分数で 書きましょう。", 0, 0},
}};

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

// True where the topic's problems are worked by the exercise.
constexpr bool worked_by(practice_topic topic, exercise_id exercise) { return topic_table[topic].exercise == exercise; }

// Level `level` (1 to choice_levels) of a choice.
constexpr const level_row& choice_level(int choice, int level) {
  const level_rows& rows =
      choice == mixed_choice ? mixed_levels : topic_table[static_cast<std::size_t>(choice)].level;
  return rows[static_cast<std::size_t>(level - 1)];
}

// Every row in its place with every field given: a row left out, or a
// field, fails the build.
constexpr bool words_given(const topic_words& w) {
  return !w.name.empty() && !w.short_name.empty() && !w.romaji.empty();
}

// Levels 1 to `levels` described, with a room where `roomed`; none past.
constexpr bool levels_given(const level_rows& rows, int levels, bool roomed) {
  for (int l = 0; l < most_level_rows; ++l) {
    const level_row& row = rows[static_cast<std::size_t>(l)];
    const bool given = !row.description.empty() && !row.instruction.empty() &&
                       (row.room > 0) == roomed && row.pool >= 0;
    const bool empty = row.description.empty() && row.instruction.empty() && row.room == 0 &&
                       row.pool == 0;
    if (l < levels ? !given : !empty) return false;
  }
  return true;
}

constexpr bool topic_table_complete() {
  for (std::size_t t = 0; t < topic_table.size(); ++t) {
    const topic_row& row = topic_table[t];
    if (row.topic != t || !words_given(row.words) || row.record_word.empty() || row.levels < 1) return false;
    if (row.levels > most_level_rows || !levels_given(row.level, row.levels, true)) return false;
    if (row.sheet.operator_text.empty() != row.sheet.operator_words.empty()) return false;
    // The prime factors of one number are no problem of two.
    if (row.exercise == exercise_id_primes) return false;
  }
  return words_given(mixed_review) && levels_given(mixed_levels, most_levels(), false);
}
static_assert(topic_table_complete(), "topic_table: a row or a field is missing");

}  // namespace

}  // namespace sansu
