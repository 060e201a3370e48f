// The working written step by step: each step a pupil may type, from where
// the pupil stands, checked as the textbook's step, as a true step of the
// pupil's own (accepted, and the working worked on from it), or as a named
// mistake at that step. Every problem and step is worked here by hand; the
// values are checked again with plain exact arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "practice/answers.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/steps.h"
#include "tests/practice_text.h"

namespace sansu {
namespace {

// ---- Exact arithmetic, written for the tests ----

struct fraction {
  long long top;
  long long bottom;
};

fraction lowest(fraction f) {
  const long long g = std::gcd(f.top, f.bottom);
  return g == 0 ? fraction{0, 1} : fraction{f.top / g, f.bottom / g};
}

bool same_value(fraction x, fraction y) { return x.top * y.bottom == y.top * x.bottom; }

// The numbers of a line in the line grammar: "2 4/8" is 2 + 4/8; a pair's
// two numbers apart.
std::vector<fraction> values_of(const std::string& line) {
  std::vector<fraction> values;
  std::istringstream in(line);
  long long pending = 0;
  bool whole = false;
  for (std::string word; in >> word;) {
    const auto slash = word.find('/');
    if (slash == std::string::npos) {
      if (whole) values.push_back({pending, 1});
      pending = std::stoll(word);
      whole = true;
      continue;
    }
    const long long top = std::stoll(word.substr(0, slash));
    const long long bottom = std::stoll(word.substr(slash + 1));
    values.push_back({(whole ? pending : 0) * bottom + top, bottom});
    whole = false;
    pending = 0;
  }
  if (whole) values.push_back({pending, 1});
  return values;
}

// "add 1 5/6 + 2 2/3", "subtract 3 - 1 2/5", "reduce 14/4", "common 1/6 3/4".
struct problem_text {
  practice_topic topic;
  std::string numbers;
};

problem_text split_problem(const std::string& text) {
  const auto space = text.find(' ');
  practice_topic topic = topic_lcm;
  EXPECT_TRUE(topic_from_record_word(text.substr(0, space), topic)) << text;
  return {topic, text.substr(space + 1)};
}

practice_problem problem_of(const std::string& text) {
  const problem_text p = split_problem(text);
  practice_problem problem{};
  EXPECT_TRUE(read_record_problem(p.topic, p.numbers, problem)) << text;
  problem.level = 1;
  return problem;
}

// The value a problem asks for, and for 通分 its two fractions.
fraction problem_value(const std::string& text) {
  const problem_text p = split_problem(text);
  const std::string numbers = p.numbers;
  const auto sign = numbers.find(p.topic == topic_add ? " + " : " - ");
  if (sign == std::string::npos) return values_of(numbers)[0];
  const fraction x = values_of(numbers.substr(0, sign))[0];
  const fraction y = values_of(numbers.substr(sign + 3))[0];
  const long long s = p.topic == topic_subtract ? -1 : 1;
  return lowest({x.top * y.bottom + s * y.top * x.bottom, x.bottom * y.bottom});
}

// Whether a typed step holds the problem's value: a single number the
// whole value, a pair each operand (通分: each fraction) as it was.
bool step_is_true(const std::string& problem, const std::string& step) {
  const problem_text p = split_problem(problem);
  const std::vector<fraction> typed = values_of(step);
  if (typed.size() == 1) return same_value(typed[0], problem_value(problem));
  std::string numbers = p.numbers;
  const auto sign = numbers.find(p.topic == topic_add ? " + " : " - ");
  if (sign != std::string::npos) numbers = numbers.substr(0, sign) + " " + numbers.substr(sign + 3);
  const std::vector<fraction> given = values_of(numbers);
  return typed.size() == 2 && given.size() == 2 && same_value(typed[0], given[0]) &&
         same_value(typed[1], given[1]);
}

// ---- The program's figures as text ----

std::string operand_text(const figure_operand& x) {
  std::string text;
  if (x.whole != 0 || x.numerator == 0) text = std::to_string(x.whole);
  if (x.numerator == 0) return text;
  if (!text.empty()) text += " ";
  return text + std::to_string(x.numerator) + "/" + std::to_string(x.denominator);
}

std::string figure_text(const figure_numbers& f) {
  if (f.kind == figure_whole) return std::to_string(f.first.whole);
  if (f.kind == figure_fraction) return operand_text(f.first);
  return operand_text(f.first) + " " + operand_text(f.second);
}

std::string working_text(const step_working& w) {
  std::string text;
  for (int i = 0; i < w.count; ++i) {
    if (i > 0) text += "; ";
    text += std::string(step_table[w.tags[static_cast<std::size_t>(i)]].word) + " " +
            figure_text(w.figures[static_cast<std::size_t>(i)]);
  }
  return text;
}

practice_answer typed_step(const std::string& line) {
  practice_answer a{};
  EXPECT_TRUE(parse_step(line, a)) << line;
  return a;
}

// Where a pupil stands after typing the steps (each accepted) from the
// problem on; the steps parted by ";".
step_path walk(const practice_problem& problem, const std::string& steps) {
  step_working w;
  EXPECT_TRUE(work_out_steps(problem, w));
  step_path path;
  path_after(w, 0, path);
  std::istringstream in(steps);
  for (std::string step; std::getline(in, step, ';');) {
    const step_verdict v = check_step(problem, path, typed_step(step));
    EXPECT_TRUE(v.kind == step_right || v.kind == step_other) << "on the way: " << step;
    path = v.path;
  }
  return path;
}

std::string next_text(const practice_problem& problem, const step_path& path) {
  step_working rest;
  EXPECT_TRUE(work_out_rest(problem, path, rest));
  return rest.count == 0 ? "" : std::string(step_table[rest.tags[0]].word) + " " +
                                    figure_text(rest.figures[0]);
}

// ---- The tests ----

TEST(PracticeSteps, StepLineGrammar) {
  const struct {
    const char* line;
    int count;  // 0: not a step
  } table[] = {
      {"3", 1},           {"7/6", 1},         {"4 1/6", 1},      {"3/6 4/6", 2},
      {"1 5/4 3/4", 2},   {"5/4 1 3/4", 2},   {"2 5/4 1 2/4", 2}, {" 2  5 / 4   1 2/4 ", 2},
      {"1 2", 0},         {"1/2 3", 0},       {"1 1/2 2", 0},     {"1 2 3/4", 0},
      {"1/2 1/3 1/4", 0}, {"1 1/2 1 1/3 1", 0}, {"", 0},          {"3/0", 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    practice_answer a{};
    EXPECT_EQ(parse_step(row.line, a), row.count > 0);
    if (row.count > 0) {
      EXPECT_EQ(a.count, row.count);
    }
  }
  // The answer's own grammar stays as it is: a pair has no whole parts.
  practice_answer a{};
  EXPECT_FALSE(parse_answer("1 5/4 3/4", a));
}

// The textbook's working in steps, each step's tag and figure.
TEST(PracticeSteps, TextbookWorkingInSteps) {
  const struct {
    const char* problem;
    const char* steps;
  } table[] = {
      // 2 1/2 - 5/8 = 2 4/8 - 5/8 = 1 12/8 - 5/8 = 1 7/8
      {"subtract 2 1/2 - 5/8", "common 2 4/8 5/8; borrow 1 12/8 5/8; subtract 1 7/8"},
      // 5 7/12 - 1 5/6 = 5 7/12 - 1 10/12 = 4 19/12 - 1 10/12 = 3 9/12 = 3 3/4
      {"subtract 5 7/12 - 1 5/6",
       "common 5 7/12 1 10/12; borrow 4 19/12 1 10/12; subtract 3 9/12; reduce 3 3/4"},
      // 3 - 1 2/5 = 2 5/5 - 1 2/5 = 1 3/5
      {"subtract 3 - 1 2/5", "borrow 2 5/5 1 2/5; subtract 1 3/5"},
      // 1 5/6 + 2 2/3 = 1 5/6 + 2 4/6 = 3 9/6 = 4 3/6 = 4 1/2
      {"add 1 5/6 + 2 2/3", "common 1 5/6 2 4/6; add 3 9/6; carry 4 3/6; reduce 4 1/2"},
      // 2 1/3 + 2/3 = 2 3/3 = 3
      {"add 2 1/3 + 2/3", "add 2 3/3; carry 3"},
      // 14/4 = 7/2 = 3 1/2
      {"reduce 14/4", "reduce 7/2; mixed 3 1/2"},
      {"reduce 12/18", "reduce 2/3"},
      // 1/6 と 3/4: 6 と 4 の最小公倍数は 12; 2/12 と 9/12
      {"common 1/6 3/4", "lcm 12; common 2/12 9/12"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.problem);
    step_working w;
    ASSERT_TRUE(work_out_steps(problem_of(row.problem), w));
    EXPECT_EQ(working_text(w), row.steps);
  }
  for (const practice_topic topic : {topic_lcm, topic_gcd}) {
    step_working w;
    const practice_problem p = {topic, 1, {4, 6, 0, 0, 0, 0}};
    ASSERT_TRUE(work_out_steps(p, w));
    EXPECT_EQ(w.count, 0);
  }
}

enum expect_kind { right, other, wrong };

struct step_row {
  const char* problem;
  const char* before;  // the steps typed before, parted by ";"
  const char* typed;
  expect_kind kind;
  const char* tag;     // the step it is checked as
  const char* detail;  // the note, the mistake or the near reason (record words)
  const char* next;    // right, other: the textbook's next step from it ("" at the answer)
};

// Each topic's steps: the textbook's, the true ones of the pupil's own, and
// the slips at each step.
const step_row step_rows[] = {
    // ---- ひき算: 2 1/2 - 5/8 ----
    // 通分
    {"subtract 2 1/2 - 5/8", "", "2 4/8 5/8", right, "common", "", "borrow 1 12/8 5/8"},
    {"subtract 2 1/2 - 5/8", "", "2 8/16 10/16", other, "common", "larger-denominator",
     "borrow 1 24/16 10/16"},
    {"subtract 2 1/2 - 5/8", "", "1 12/8 5/8", other, "common", "merged", "subtract 1 7/8"},
    {"subtract 2 1/2 - 5/8", "", "1 7/8", other, "common", "merged", ""},
    {"subtract 2 1/2 - 5/8", "", "20/8 5/8", other, "common", "improper", "subtract 15/8"},
    {"subtract 2 1/2 - 5/8", "", "2 1/2 5/8", wrong, "common", "unchanged", nullptr},
    {"subtract 2 1/2 - 5/8", "", "2 1/8 5/8", wrong, "common", "not-raised", nullptr},
    {"subtract 2 1/2 - 5/8", "", "4/8 5/8", wrong, "common", "wholes-left-out", nullptr},
    {"subtract 2 1/2 - 5/8", "", "2 4/8 10/16", wrong, "common", "not-common", nullptr},
    {"subtract 2 1/2 - 5/8", "", "2 4/10", wrong, "common", "across", nullptr},
    // くり下げ
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "1 12/8 5/8", right, "borrow", "", "subtract 1 7/8"},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "1 7/8", other, "borrow", "merged", ""},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "20/8 5/8", other, "borrow", "improper", "subtract 15/8"},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "2 4/8 5/8", wrong, "borrow", "no-borrow", nullptr},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "2 1/8", wrong, "borrow", "no-borrow", nullptr},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "2 12/8 5/8", wrong, "borrow", "whole-not-lowered", nullptr},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "1 4/8 5/8", wrong, "borrow", "borrow-not-added", nullptr},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8", "1 14/8 5/8", wrong, "borrow", "borrowed-ten", nullptr},
    // ひく
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8;1 12/8 5/8", "1 7/8", right, "subtract", "", ""},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8;1 12/8 5/8", "15/8", other, "subtract", "improper",
     "carry 1 7/8"},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8;1 12/8 5/8", "1 7/16", wrong, "subtract",
     "denominators-added", nullptr},
    {"subtract 2 1/2 - 5/8", "2 4/8 5/8;1 12/8 5/8", "7/8", wrong, "subtract", "wholes-left-out",
     nullptr},
    // The pupil's own path goes on from what the pupil wrote: over 16.
    {"subtract 2 1/2 - 5/8", "2 8/16 10/16", "1 24/16 10/16", right, "borrow", "",
     "subtract 1 14/16"},
    {"subtract 2 1/2 - 5/8", "2 8/16 10/16;1 24/16 10/16", "1 14/16", right, "subtract", "",
     "reduce 1 7/8"},
    {"subtract 2 1/2 - 5/8", "2 8/16 10/16;1 24/16 10/16;1 14/16", "1 7/8", right, "reduce", "", ""},

    // ---- ひき算: a whole number, and 約分 at the end ----
    {"subtract 3 - 1 2/5", "", "2 5/5 1 2/5", right, "borrow", "", "subtract 1 3/5"},
    {"subtract 3 - 1 2/5", "", "3 5/5 1 2/5", wrong, "borrow", "whole-not-lowered", nullptr},
    {"subtract 5 7/12 - 1 5/6", "5 7/12 1 10/12;4 19/12 1 10/12;3 9/12", "3 3/4", right, "reduce",
     "", ""},
    {"subtract 5 7/12 - 1 5/6", "5 7/12 1 10/12;4 19/12 1 10/12;3 9/12", "3 3/12", wrong, "reduce",
     "one-term-divided", nullptr},
    {"subtract 5 7/12 - 1 5/6", "5 7/12 1 10/12;4 19/12 1 10/12;3 9/12", "3 9/12", wrong, "reduce",
     "reduce", nullptr},
    {"subtract 5 7/12 - 1 5/6", "5 7/12 1 10/12;4 19/12 1 10/12;3 9/12", "3/4", wrong, "reduce",
     "wholes-left-out", nullptr},

    // ---- たし算: 1 5/6 + 2 2/3 ----
    {"add 1 5/6 + 2 2/3", "", "1 5/6 2 4/6", right, "common", "", "add 3 9/6"},
    {"add 1 5/6 + 2 2/3", "", "1 10/12 2 8/12", other, "common", "larger-denominator",
     "add 3 18/12"},
    {"add 1 5/6 + 2 2/3", "", "3 9/6", other, "common", "merged", "carry 4 3/6"},
    {"add 1 5/6 + 2 2/3", "", "4 1/2", other, "common", "merged", ""},
    {"add 1 5/6 + 2 2/3", "", "11/6 16/6", other, "common", "improper", "add 27/6"},
    {"add 1 5/6 + 2 2/3", "", "1 5/6 2 2/6", wrong, "common", "not-raised", nullptr},
    {"add 1 5/6 + 2 2/3", "", "3 7/9", wrong, "common", "across", nullptr},
    {"add 1 5/6 + 2 2/3", "", "3 9/12", wrong, "common", "denominators-added", nullptr},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6", "3 9/6", right, "add", "", "carry 4 3/6"},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6", "4 3/6", other, "add", "merged", "reduce 4 1/2"},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6", "27/6", other, "add", "improper", "carry 4 3/6"},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6", "3 9/12", wrong, "add", "denominators-added", nullptr},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6", "9/6", wrong, "add", "wholes-left-out", nullptr},
    // くり上げ
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6", "4 3/6", right, "carry", "", "reduce 4 1/2"},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6", "4 1/2", other, "carry", "merged", ""},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6", "3 3/6", wrong, "carry", "carry-lost", nullptr},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6", "3 9/6", wrong, "carry", "improper-part", nullptr},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6", "27/6", wrong, "carry", "mixed-number", nullptr},
    // 約分
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6;4 3/6", "4 1/2", right, "reduce", "", ""},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6;4 3/6", "4 1/6", wrong, "reduce", "one-term-divided",
     nullptr},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6;4 3/6", "4 3/2", wrong, "reduce", "one-term-divided",
     nullptr},
    {"add 1 5/6 + 2 2/3", "1 5/6 2 4/6;3 9/6;4 3/6", "1/2", wrong, "reduce", "wholes-left-out",
     nullptr},
    // A reduction by a common divisor that is not the greatest: 12/18 by 2.
    {"add 5/18 + 7/18", "12/18", "6/9", other, "reduce", "smaller-divisor", "reduce 2/3"},
    {"add 5/18 + 7/18", "12/18;6/9", "2/3", right, "reduce", "", ""},
    // A sum that is a whole number.
    {"add 2 1/3 + 2/3", "2 3/3", "3", right, "carry", "", ""},
    {"add 2 1/3 + 2/3", "2 3/3", "3 0/3", wrong, "carry", "whole-number", nullptr},

    // ---- 約分: an improper fraction to a reduced mixed number ----
    {"reduce 14/4", "", "7/2", right, "reduce", "", "mixed 3 1/2"},
    {"reduce 14/4", "", "3 2/4", other, "reduce", "mixed-first", "reduce 3 1/2"},
    {"reduce 14/4", "", "3 1/2", other, "reduce", "merged", ""},
    {"reduce 14/4", "", "7/4", wrong, "reduce", "one-term-divided", nullptr},
    {"reduce 14/4", "", "14/4", wrong, "reduce", "reduce", nullptr},
    {"reduce 14/4", "7/2", "3 1/2", right, "mixed", "", ""},
    {"reduce 14/4", "7/2", "1/2", wrong, "mixed", "wholes-left-out", nullptr},
    {"reduce 14/4", "7/2", "7/2", wrong, "mixed", "mixed-number", nullptr},

    // ---- 通分: the least common multiple, then the two fractions ----
    {"common 1/6 3/4", "", "12", right, "lcm", "", "common 2/12 9/12"},
    {"common 1/6 3/4", "", "24", other, "lcm", "larger-multiple", "common 4/24 18/24"},
    {"common 1/6 3/4", "", "2", wrong, "lcm", "divisor-for-multiple", nullptr},
    {"common 1/6 3/4", "", "10", wrong, "lcm", "", nullptr},
    {"common 1/6 3/4", "", "2/12 9/12", other, "lcm", "merged", ""},
    {"common 1/6 3/4", "", "4/24 18/24", other, "lcm", "larger-denominator", ""},
    {"common 1/6 3/4", "12", "2/12 9/12", right, "common", "", ""},
    {"common 1/6 3/4", "12", "1/12 3/12", wrong, "common", "not-raised", nullptr},
    {"common 1/6 3/4", "12", "9/12 2/12", wrong, "common", "swapped", nullptr},
    {"common 1/6 3/4", "12", "2/12 6/8", wrong, "common", "not-common", nullptr},
    {"common 1/6 3/4", "12", "1/6 3/4", wrong, "common", "unchanged", nullptr},
    {"common 1/6 3/4", "24", "4/24 18/24", right, "common", "", ""},
    {"common 1/6 3/4", "24", "2/12 9/12", other, "common", "other", ""},
};

TEST(PracticeSteps, EachStepChecked) {
  for (const step_row& row : step_rows) {
    SCOPED_TRACE(std::string(row.problem) + " [" + row.before + "] typed \"" + row.typed + "\"");
    const practice_problem p = problem_of(row.problem);
    const step_path path = walk(p, row.before);
    const practice_answer typed = typed_step(row.typed);
    step_working rest;
    ASSERT_TRUE(work_out_rest(p, path, rest));
    ASSERT_GT(rest.count, 0);
    // 通分's multiple is asked for as a number; the checker takes the pair
    // there too.
    if (rest.tags[0] != tag_lcm) {
      ASSERT_TRUE(step_shape_fits(p.topic, rest.tags[0], typed));
    }
    const step_verdict v = check_step(p, path, typed);
    EXPECT_EQ(step_table[v.tag].word, std::string(row.tag));
    EXPECT_EQ(step_verdict_word(v), std::string(row.detail));
    switch (row.kind) {
      case right: EXPECT_EQ(v.kind, step_right); break;
      case other: EXPECT_EQ(v.kind, step_other); break;
      case wrong: EXPECT_EQ(v.kind, step_wrong); break;
    }
    if (row.kind == wrong) {
      // The pupil stays where the pupil stood.
      EXPECT_EQ(figure_text(v.path.figure), figure_text(path.figure));
      continue;
    }
    // Accepted: true by exact arithmetic, and the working goes on from it.
    if (p.topic != topic_common || typed.count == 2) {
      EXPECT_TRUE(step_is_true(row.problem, row.typed));
    }
    EXPECT_EQ(next_text(p, v.path), row.next);
    EXPECT_EQ(v.finished, std::string(row.next).empty());
  }
}

// A false step is false by exact arithmetic, or the right value written in a
// form that takes no step forward (the step typed back, an improper or
// unreduced fraction where the step makes a mixed number or reduces).
TEST(PracticeSteps, WrongStepsAreFalseOrNoStepForward) {
  for (const step_row& row : step_rows) {
    if (row.kind != wrong || split_problem(row.problem).topic == topic_common) continue;
    SCOPED_TRACE(std::string(row.problem) + " typed \"" + row.typed + "\"");
    const std::string detail = row.detail;
    const bool form = detail == "unchanged" || detail == "no-borrow" || detail == "reduce" ||
                      detail == "improper-part" || detail == "mixed-number" ||
                      detail == "whole-number" || detail == "not-common";
    if (!form) {
      EXPECT_FALSE(step_is_true(row.problem, row.typed));
    }
  }
}

// The lines a pupil reads, in the numbers of the step.
TEST(PracticeSteps, LinesInTheStepsNumbers) {
  const practice_problem add_p = problem_of("add 1 5/6 + 2 2/3");
  const practice_problem sub_p = problem_of("subtract 2 1/2 - 5/8");
  const practice_problem common_p = problem_of("common 1/6 3/4");
  const practice_problem reduce_p = problem_of("reduce 14/4");
  const struct {
    const practice_problem* problem;
    const char* before;
    const char* hint;
    const char* should;
  } table[] = {
      {&add_p, "", "まず 通分します。６と ３の 最小公倍数は いくつ？",
       "６と ３の 最小公倍数は ６。２／３の 分母にも 分子にも、２を かけます。"},
      {&sub_p, "2 4/8 5/8", "分子の ４から ５は ひけません。整数から １ くり下げよう。",
       "整数から １（＝８／８）を くり下げて、分子に たします。"},
      {&sub_p, "2 4/8 5/8;1 12/8 5/8", "分母は ８の まま、分子どうし、整数どうしを ひこう。",
       "分子は １２から ５を ひきます。分母は ８の ままです。"},
      {&add_p, "1 5/6 2 4/6;3 9/6", "９／６は １より 大きいので、整数に くり上げよう。",
       "９／６は １と ３／６。１を 整数の 部分に たします。"},
      {&add_p, "1 5/6 2 4/6;3 9/6;4 3/6", "６と ３の 最大公約数は いくつ？ その 数で わろう。",
       "６と ３の 最大公約数 ３で、分母と 分子を わります。"},
      {&reduce_p, "7/2", "７／２は １より 大きいので、帯分数に なおそう。",
       "７を ２で わると ３ あまり １。帯分数に なおします。"},
      {&common_p, "", "６と ４の 公倍数の うち、いちばん 小さい 数を さがそう。",
       "６でも ４でも わりきれる、いちばん 小さい 数です。"},
      {&common_p, "24", "分母を ２４に そろえます。分母に かけた 数を、分子にも かけよう。",
       "分母を ２４に そろえます。分母にも 分子にも、４と ６を かけます。"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.before);
    const step_path path = walk(*row.problem, row.before);
    step_working rest;
    ASSERT_TRUE(work_out_rest(*row.problem, path, rest));
    char line[line_capacity];
    step_hint_line(*row.problem, path, rest.tags[0], line);
    EXPECT_EQ(utf8_of(line), row.hint);
    step_should_line(path, rest.tags[0], line);
    EXPECT_EQ(utf8_of(line), row.should);
  }

  // The verdicts: a note, a mistake at its step in the step's numbers.
  const struct {
    const practice_problem* problem;
    const char* before;
    const char* typed;
    const char* line;
  } verdicts[] = {
      {&sub_p, "", "2 4/8 5/8", "せいかい！"},
      {&sub_p, "", "2 8/16 10/16", "正しいです。もっと 小さい 分母（８）でも できます。"},
      {&sub_p, "2 4/8 5/8", "2 12/8 5/8", "くり下げたら、整数の 部分を １ へらします（２ → １）。"},
      {&sub_p, "2 4/8 5/8", "2 4/8 5/8", "分子が ひけない ときは、整数から １ くり下げます（１ ＝ ８／８）。"},
      {&add_p, "", "1 5/6 2 2/6", "分母に かけた 数を、分子にも かけます（２／３ → ４／６）。"},
      {&add_p, "1 5/6 2 4/6;3 9/6", "3 9/6", "おしい！ ９／６は １より 大きいので、くり上げましょう。"},
      {&common_p, "12", "1/6 3/4", "まだ 前の 式の ままです。"},
      {&common_p, "", "10", "もう一度 やって みよう。"},
      {&common_p, "", "2", "２は ６と ４の 最大公約数です。公倍数を 考えましょう。"},
  };
  for (const auto& row : verdicts) {
    SCOPED_TRACE(row.typed);
    const step_path path = walk(*row.problem, row.before);
    const practice_answer typed = typed_step(row.typed);
    char line[line_capacity];
    step_verdict_line(*row.problem, path, typed, check_step(*row.problem, path, typed), line);
    EXPECT_EQ(utf8_of(line), row.line);
  }
}

// What each step takes: 通分's multiple a whole number, a pair's step two
// fractions (or, but in 通分, one number), the others one number.
TEST(PracticeSteps, ShapeEachStepTakes) {
  const struct {
    practice_topic topic;
    step_tag next;
    const char* line;
    bool fits;
  } table[] = {
      {topic_common, tag_lcm, "12", true},          {topic_common, tag_lcm, "2/12 9/12", false},
      {topic_common, tag_lcm, "1/12", false},       {topic_common, tag_common, "2/12 9/12", true},
      {topic_common, tag_common, "11/12", false},   {topic_add, tag_common, "3 9/6", true},
      {topic_add, tag_common, "1 5/6 2 4/6", true}, {topic_subtract, tag_borrow, "1 12/8 5/8", true},
      {topic_add, tag_add, "1 5/6 2 4/6", false},   {topic_add, tag_carry, "4 3/6", true},
      {topic_reduce, tag_mixed, "3", true},         {topic_reduce, tag_reduce, "1/2 1/3", false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(step_shape_fits(row.topic, row.next, typed_step(row.line)), row.fits);
  }
}

// A step shown after a second miss: the textbook's next from where the
// pupil stood, also on the pupil's own path.
TEST(PracticeSteps, StepShownIsTheTextbooksFromThere) {
  const practice_problem p = problem_of("subtract 2 1/2 - 5/8");
  const step_path own = walk(p, "2 8/16 10/16");
  step_working rest;
  ASSERT_TRUE(work_out_rest(p, own, rest));
  EXPECT_EQ(figure_text(textbook_step(rest, own).figure), "1 24/16 10/16");
  const practice_problem c = problem_of("common 1/6 3/4");
  const step_path start = walk(c, "");
  ASSERT_TRUE(work_out_rest(c, start, rest));
  const step_path after_lcm = textbook_step(rest, start);
  EXPECT_EQ(after_lcm.common, 12);
  EXPECT_EQ(next_text(c, after_lcm), "common 2/12 9/12");
}

// The steps shown before the pupil's part: the path after them.
TEST(PracticeSteps, PathAfterShownSteps) {
  const practice_problem p = problem_of("subtract 5 7/12 - 1 5/6");
  step_working w;
  ASSERT_TRUE(work_out_steps(p, w));
  const char* const next[] = {"common 5 7/12 1 10/12", "borrow 4 19/12 1 10/12", "subtract 3 9/12",
                              "reduce 3 3/4", ""};
  for (int shown = 0; shown <= w.count; ++shown) {
    SCOPED_TRACE(shown);
    step_path path;
    path_after(w, shown, path);
    EXPECT_EQ(next_text(p, path), next[shown]);
  }
}


// Generated problems of every level: the textbook's steps typed one by one
// are each the textbook's and end at the answer practice asks for; the
// answer typed at once is accepted and ends there too; a path over twice the
// least common denominator comes to the same answer; and every line of a
// step fits a row of the screen.
TEST(PracticeSteps, GeneratedProblemsWalked) {
  const practice_topic topics[] = {topic_reduce, topic_common, topic_add, topic_subtract};
  for (const practice_topic topic : topics) {
    for (int level = 1; level <= topic_levels(topic); ++level) {
      practice_random random{};
      seed_from_code(random, "steps");
      for (int i = 0; i < 200; ++i) {
        practice_problem p;
        ASSERT_TRUE(generate_problem(topic, level, random, p));
        step_working w;
        ASSERT_TRUE(work_out_steps(p, w));
        ASSERT_GT(w.count, 0);
        practice_answer right{};
        right_answer(p, right);
        char right_text[answer_text_capacity];
        answer_text(right, right_text);
        SCOPED_TRACE(std::string(topic_table[topic].record_word) + " level " + std::to_string(level) +
                     ": " + working_text(w));

        step_path path;
        path_after(w, 0, path);
        for (int s = 0; s < w.count; ++s) {
          const auto at = static_cast<std::size_t>(s);
          const std::string typed = figure_text(w.figures[at]);
          char line[line_capacity];
          step_hint_line(p, path, w.tags[at], line);
          EXPECT_LE(std::string(line).size(), 80u) << utf8_of(line);
          step_should_line(path, w.tags[at], line);
          EXPECT_LE(std::string(line).size(), 80u) << utf8_of(line);
          const step_verdict v = check_step(p, path, typed_step(typed));
          ASSERT_EQ(v.kind, step_right) << typed;
          EXPECT_EQ(v.finished, s == w.count - 1);
          path = v.path;
        }
        EXPECT_EQ(figure_text(path.figure), right_text);

        if (w.count > 1) {
          step_path start;
          path_after(w, 0, start);
          const step_verdict at_once = check_step(p, start, typed_step(right_text));
          EXPECT_EQ(at_once.kind, step_other);
          EXPECT_TRUE(at_once.finished);
        }

        // 通分 over twice the least common denominator, then the textbook's
        // steps from there.
        if (w.tags[0] == tag_common && topic != topic_common) {
          const figure_numbers& c = w.figures[0];
          const std::string doubled =
              operand_text({c.first.whole, 2 * c.first.denominator, 2 * c.first.numerator}) + " " +
              operand_text({c.second.whole, 2 * c.second.denominator, 2 * c.second.numerator});
          step_path own;
          path_after(w, 0, own);
          const step_verdict v = check_step(p, own, typed_step(doubled));
          ASSERT_EQ(v.kind, step_other) << doubled;
          EXPECT_EQ(std::string(step_verdict_word(v)), "larger-denominator");
          own = v.path;
          for (int s = 0; s < step_capacity; ++s) {
            step_working rest;
            ASSERT_TRUE(work_out_rest(p, own, rest));
            if (rest.count == 0) break;
            const step_verdict next = check_step(p, own, typed_step(figure_text(rest.figures[0])));
            ASSERT_EQ(next.kind, step_right);
            own = next.path;
          }
          EXPECT_EQ(figure_text(own.figure), right_text);
        }
      }
    }
  }
}

}  // namespace
}  // namespace sansu
