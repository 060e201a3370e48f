// What a pupil reads on practice's screens, driven as a pupil drives them:
// what the keys do and how an answer is typed, the keys of an input method,
// a line that is no answer, the answer given beside every verdict, the
// second near answer, the teacher's line, and the words themselves (full-
// width digits, each line on its row).
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "practice/answers.h"
#include "practice/mistakes.h"
#include "practice/practice.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "tests/harness.h"
#include "tests/practice_play.h"
#include "tests/practice_text.h"

namespace {

using namespace practice_play;

std::string topic_key(sansu::practice_topic topic) { return std::string(1, practice_menu::topic_key(topic)); }

// Every screen says what its keys do: the practice menu (Escape ends), a
// problem (how an answer is typed, Enter, Escape), a verdict and a working
// (any key goes on, Escape), a round's summary.
TEST(PracticeScreens, EachSaysWhatItsKeysDo) {
  fresh_run_state(0);
  run_practice("");
  std::string shown = screen_dump(screen());
  EXPECT_EQ(row_text(screen(), practice_menu::level_row), " ０）レベルを かえる（いま： つづきから）") << shown;
  EXPECT_EQ(row_text(screen(), practice_menu::writing_row), " Ｔ）書くもの： こたえだけ") << shown;
  EXPECT_EQ(row_text(screen(), practice_menu::keys_row), " えらぶ キーを おしましょう。　Esc： おわる") << shown;

  const struct {
    sansu::practice_topic topic;
    const char* row20;
    const char* row21;
  } problems[] = {
      {sansu::topic_lcm, "こたえの 入れ方： 数を １つ 入れて、Enter を おします。", ""},
      {sansu::topic_gcd, "こたえの 入れ方： 数を １つ 入れて、Enter を おします。", ""},
      {sansu::topic_reduce, "こたえの 入れ方： 分数は 分子、／、分母の じゅんです（７／６）。",
       "                  帯分数は 整数、スペース、分数です（４ １／６）。"},
      {sansu::topic_common, "こたえの 入れ方： ２つの 分数を スペースで 分けます（３／６ ４／６）。",
       "                  分数は 分子、／、分母の じゅんです。"},
      {sansu::topic_add, "こたえの 入れ方： 分数は 分子、／、分母の じゅんです（７／６）。",
       "                  帯分数は 整数、スペース、分数です（４ １／６）。"},
      {sansu::topic_subtract, "こたえの 入れ方： 分数は 分子、／、分母の じゅんです（７／６）。",
       "                  帯分数は 整数、スペース、分数です（４ １／６）。"},
  };
  for (const auto& row : problems) {
    fresh_run_state(1);
    run_practice(topic_key(row.topic));
    shown = screen_dump(screen());
    EXPECT_EQ(row_text(screen(), 20), row.row20) << shown;
    EXPECT_EQ(row_text(screen(), 21), row.row21) << shown;
    EXPECT_EQ(row_text(screen(), 24), "    Enter： こたえる　　Esc： れんしゅうの メニューへ") << shown;
  }

  // A right answer, a wrong one over its working, the summary.
  round_follower f;
  follow_start(f, sansu::topic_gcd, 1);
  std::string keys = topic_key(sansu::topic_gcd);
  const std::string goes_on = "＞  つぎへ： どれかの キー　　れんしゅうの メニューへ： Esc";
  fresh_run_state(1);
  run_practice(keys + right_answer(f.problem) + "\n");
  EXPECT_EQ(row_text(screen(), 24), goes_on) << screen_dump(screen());
  fresh_run_state(1);
  run_practice(keys + "99999\n");
  EXPECT_EQ(row_text(screen(), 3).find("ざんねん。"), 0u) << screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 24), goes_on) << screen_dump(screen());
  for (int i = 0; i < sansu::round_problems; ++i) {
    const std::string answer = right_answer(f.problem);
    keys += answer + "\n\r";
    follow_answer(f, answer);
  }
  fresh_run_state(1);
  run_practice(keys);
  EXPECT_EQ(row_text(screen(), 24), "＞  れんしゅうの メニューへ： どれかの キー") << screen_dump(screen());
}

// Keys typed one at a time: the input method's slash in its forms counts
// as "/"; a key that leaves no answer is kept, the text shown as typed with
// a line that says so, and Enter judges nothing until it is mended.
TEST(PracticeScreens, TheInputMethodsSlashAndKeysThatLeaveNoAnswer) {
  const std::string not_an_answer = "こたえの 形に なって いません。下の 入れ方を 見て、なおしましょう。";
  const struct {
    const char* what;
    sansu::practice_topic topic;
    std::string typed;
    const char* middle;  // the answer's middle row, from the "＝" on
    bool no_answer;      // the line above the typing rows stands
  } cases[] = {
      {"the middle dot", sansu::topic_add, "1\x81\x45" "4", "＝      ──────", false},
      {"the full-width solidus", sansu::topic_add, "1\x81\x5e" "4", "＝      ──────", false},
      {"the half-width middle dot", sansu::topic_add, "1\xa5" "4", "＝      ──────", false},
      {"a minus sign", sansu::topic_lcm, "-4", "＝ －４", true},
      {"a decimal point", sansu::topic_lcm, "39.44", "＝ ３９．４４", true},
      {"a letter", sansu::topic_add, "1/x", "＝ １／ｘ", true},
      {"a second slash", sansu::topic_add, "1/2/3", "＝ １／２／３", true},
      {"a seventh digit", sansu::topic_lcm, "1234567", "＝ １２３４５６７", true},
      {"mended with Backspace", sansu::topic_lcm, "39.\b44", "＝ ３９４４", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_run_state(1);
    sansu::memory.keys_typed = true;
    run_practice(topic_key(c.topic) + c.typed);
    const std::string shown = screen_dump(screen());
    const int middle = c.topic == sansu::topic_lcm ? 6 : 9;
    const std::string row = row_text(screen(), middle);
    EXPECT_NE(row.find(c.middle), std::string::npos) << shown;
    EXPECT_EQ(row_text(screen(), 19), c.no_answer ? not_an_answer : "") << shown;
    // Enter judges nothing: no line in the record, the problem stays.
    run_practice(topic_key(c.topic) + c.typed + "\r");
    if (c.no_answer) {
      EXPECT_EQ(sansu::memory.record_length, 0u) << screen_dump(screen());
      EXPECT_EQ(row_text(screen(), 19), not_an_answer) << screen_dump(screen());
    } else {
      EXPECT_EQ(record_lines().size(), 1u) << screen_dump(screen());
    }
  }
  // Read whole from a pipe, a sign is no answer either; the answer given
  // after it leaves no word of that beside its verdict.
  fresh_run_state(1);
  run_practice(topic_key(sansu::topic_lcm) + "-4\n");
  EXPECT_EQ(sansu::memory.record_length, 0u) << screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 19), not_an_answer) << screen_dump(screen());
  round_follower f;
  follow_start(f, sansu::topic_lcm, 1);
  fresh_run_state(1);
  run_practice(topic_key(sansu::topic_lcm) + "-4\n" + right_answer(f.problem) + "\n");
  EXPECT_EQ(row_text(screen(), 9), "せいかい！") << screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 19), "") << screen_dump(screen());
}

// The answer given stays in view beside every verdict: in its figure
// beside a right one, on a line of its own beside a near one and above a
// missed problem's working.
TEST(PracticeScreens, TheAnswerGivenStaysBesideEveryVerdict) {
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  const std::string right = right_answer(f.problem);
  const fraction v = lowest(value_of(f.problem));
  const struct {
    std::string answers;
    int row;
    std::string text;
  } cases[] = {
      {right + "\n", 10, wide(v.denominator)},  // the figure's row, from column 41
      {doubled_answer(f.problem) + "\n", 13, "あなたの こたえ： " + doubled_part(f.problem)},
      {"99\n", 4, "あなたの こたえ： ９９"},
  };
  for (const auto& c : cases) {
    fresh_run_state(4);
    run_practice(std::string(1, add_key) + c.answers);
    EXPECT_NE(cells_text(screen(), c.row, 1 + (c.row == 10 ? 40 : 0), 80).find(c.text), std::string::npos)
        << screen_dump(screen());
  }
}

// A second near answer ends the problem visibly: its last words, the answer
// given and the right one, the working with the step that would have made
// it right marked; the record says it was wrong.
TEST(PracticeScreens, ASecondNearAnswerEndsTheProblemVisibly) {
  fresh_run_state(4);
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  const fraction v = lowest(value_of(f.problem));
  ASSERT_LT(v.numerator, v.denominator);  // below 1: doubling leaves it to reduce
  const std::string doubled = doubled_answer(f.problem);
  const std::string tripled = std::to_string(3 * v.numerator) + "/" + std::to_string(3 * v.denominator);
  run_practice(std::string(1, add_key) + doubled + "\n" + tripled + "\n");
  const std::string shown = screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 3).find("まだ 約分できます。最大公約数の "), 0u) << shown;
  EXPECT_EQ(row_text(screen(), 4),
            "あなたの こたえ： " + wide(3 * v.numerator) + "／" + wide(3 * v.denominator)) << shown;
  EXPECT_EQ(row_text(screen(), 5), "こたえは " + wide(v.numerator) + "／" + wide(v.denominator) + " です。") << shown;
  // The mark beside the reduced fraction, the working's last figure.
  const int mark_row = row_of("← ここ");
  ASSERT_GT(mark_row, 0) << shown;
  EXPECT_NE(cells_text(screen(), mark_row + 1, 41, 80).find(wide(v.denominator)), std::string::npos) << shown;
  const auto lines = record_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(fields_of(lines[0])[5], "near:reduce");
  EXPECT_EQ(fields_of(lines[1])[5], "wrong:reduce");
}

// The teacher's line names the command that plays the round again, whole on
// its own row for every length of code.
TEST(PracticeScreens, TheTeachersLineFitsForEveryCode) {
  for (const char* round_code : {"a", "un9vqea4", "abcdefghijklmnop", "ABCDEFGHIJKLMNOP"}) {
    for (const bool mixed : {false, true}) {
      SCOPED_TRACE(std::string(round_code) + (mixed ? " mixed" : ""));
      sansu::memory_practice_reset();
      sansu::practice.start_level = 1;
      std::strcpy(sansu::practice.first_code, round_code);
      sansu::round_state round;
      sansu::practice_levels levels;
      sansu::levels_start(levels, 1);
      sansu::round_start(round, mixed, sansu::topic_lcm, round_code);
      std::string keys(1, mixed ? practice_menu::mixed_key : lcm_key);
      sansu::practice_problem p;
      while (sansu::round_next(round, levels, p)) {
        const std::string answer = right_answer(p);
        keys += answer + "\n\r";
        sansu::practice_answer a;
        ASSERT_TRUE(sansu::parse_answer(answer, a));
        sansu::round_answer(round, levels, sansu::check_answer(p, a));
      }
      run_practice(keys);
      const std::string shown = screen_dump(screen());
      const int row = row_of("sansu --practice");
      ASSERT_GT(row, 0) << shown;
      const std::string command = std::string("sansu --practice ") + (mixed ? "" : "--level 1 ") + "--seed " + round_code;
      EXPECT_EQ(row_text(screen(), row), "    " + command) << shown;
      EXPECT_EQ(row_text(screen(), row - 1), "  先生へ： 同じ 問題から 始めるには") << shown;
      EXPECT_EQ(row_text(screen(), row + 1), "") << shown;
    }
  }
}

// The text of the whole screen, a row a line.
std::string screen_rows_text() {
  std::string text;
  for (int row = 1; row <= sansu::screen_rows; ++row) text += row_text(screen(), row) + "\n";
  return text;
}

// The marks a textbook writes beside the working of a missed problem, its
// numbers worked out here: ÷ and the greatest common divisor above a
// reduced fraction; × and what each denominator was multiplied by above the
// fractions over the common denominator, and the sentence naming it; the
// multiples of each number up to the least common one; the two numbers
// divided by their common prime factors.
TEST(PracticeScreens, TheWorkingCarriesTheTextbooksMarks) {
  auto gcd = [](long long x, long long y) { return std::gcd(x, y); };
  // 約分 at level 2: 12/18 and its kind.
  {
    round_follower f;
    follow_start(f, sansu::topic_reduce, 2);
    fresh_run_state(2);
    run_practice(topic_key(sansu::topic_reduce) + "999999\n");
    const long long g = gcd(f.problem.numbers[0], f.problem.numbers[1]);
    EXPECT_NE(screen_rows_text().find("÷" + wide(g)), std::string::npos) << screen_dump(screen());
  }
  // 通分 at level 3: 1/6 and 3/4 and their kind.
  {
    round_follower f;
    follow_start(f, sansu::topic_common, 3);
    fresh_run_state(3);
    run_practice(topic_key(sansu::topic_common) + "1/999999 1/999998\n");
    const long long b1 = f.problem.numbers[0], b2 = f.problem.numbers[2];
    const long long l = b1 / gcd(b1, b2) * b2;
    const std::string shown = screen_rows_text();
    EXPECT_NE(shown.find("×" + wide(l / b1)), std::string::npos) << shown;
    EXPECT_NE(shown.find("×" + wide(l / b2)), std::string::npos) << shown;
    EXPECT_NE(shown.find(wide(b1) + "と " + wide(b2) + "の 最小公倍数は " + wide(l)), std::string::npos) << shown;
  }
  // 最小公倍数 at level 2: the multiples of each, to the least common one.
  {
    round_follower f;
    follow_start(f, sansu::topic_lcm, 2);
    fresh_run_state(2);
    run_practice(topic_key(sansu::topic_lcm) + "999999\n");
    const long long a = f.problem.numbers[0], b = f.problem.numbers[1];
    const long long l = a / gcd(a, b) * b;
    const std::string shown = screen_rows_text();
    for (const long long n : {a, b}) {
      std::string list = wide(n) + "の 倍数：";
      std::string multiples;
      for (long long m = n; m <= l; m += n) multiples += (m == n ? "" : "，") + wide(m);
      EXPECT_NE(shown.find(list), std::string::npos) << shown;
      EXPECT_NE(shown.find(multiples + "，…"), std::string::npos) << shown;
    }
    EXPECT_NE(shown.find(wide(a) + "と " + wide(b) + "の 最小公倍数は " + wide(l)), std::string::npos) << shown;
  }
  // 最大公約数 at level 2: a row for each common prime factor, then the product.
  {
    round_follower f;
    follow_start(f, sansu::topic_gcd, 2);
    fresh_run_state(2);
    run_practice(topic_key(sansu::topic_gcd) + "999999\n");
    long long a = f.problem.numbers[0], b = f.problem.numbers[1];
    const long long g = gcd(a, b);
    const std::string shown = screen_rows_text();
    std::string product;
    int factors = 0;
    for (long long p = 2; p <= a && p <= b;) {
      if (a % p == 0 && b % p == 0) {
        EXPECT_NE(shown.find(wide(p) + "）"), std::string::npos) << shown;
        product += (factors++ == 0 ? "" : "×") + wide(p);
        a /= p;
        b /= p;
      } else {
        ++p;
      }
    }
    ASSERT_GT(factors, 0);
    const std::string result = factors > 1 ? product + "＝" + wide(g) : wide(g);
    EXPECT_NE(shown.find("の 最大公約数は " + result), std::string::npos) << shown;
  }
}

// The rows the rules of the words leave out: the round's code and the
// command for the teacher, ASCII as typed.
bool for_the_teacher(const std::string& row) {
  return row.find("コード：") != std::string::npos || row.find("sansu --practice") != std::string::npos;
}

bool has_ascii_digit(const std::string& text) {
  for (const char c : text) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

// Every screen a round shows, at every level of every topic, answered
// right, near, wrong in the ways the checker names, and with a line that is
// no answer: no digit but full width outside the teacher's rows.
TEST(PracticeScreens, EveryScreenWritesItsNumbersInFullWidth) {
  for (int t = 0; t < sansu::practice_topic_count; ++t) {
    const auto topic = static_cast<sansu::practice_topic>(t);
    for (int level = 1; level <= sansu::topic_levels(topic); ++level) {
      SCOPED_TRACE(std::string(sansu::topic_table[topic].words.romaji) + " " + std::to_string(level));
      round_follower f;
      follow_start(f, topic, level);
      // A wrong answer, a line of no shape, then the right answer to each
      // problem in turn, and the summary.
      std::vector<std::string> steps = {topic_key(topic)};
      for (int i = 0; i < sansu::round_problems + 4 && !sansu::round_over(f.round); ++i) {
        const std::string right = right_answer(f.problem);
        const std::string wrong = topic == sansu::topic_common ? "1/999999 1/999998" : "999999";
        const std::string given = i % 3 == 0 ? "1 2 3" : i % 3 == 1 ? wrong : right;
        steps.push_back(given + "\n");
        if (given == "1 2 3") steps.push_back(right + "\n");
        steps.push_back("\r");
        if (given != "1 2 3") follow_answer(f, given);
        if (given == "1 2 3") follow_answer(f, right);
      }
      std::string keys;
      for (const std::string& step : steps) {
        keys += step;
        fresh_run_state(level);
        run_practice(keys);
        for (int row = 1; row <= sansu::screen_rows; ++row) {
          const std::string text = row_text(screen(), row);
          if (for_the_teacher(text)) continue;
          EXPECT_FALSE(has_ascii_digit(text)) << "row " << row << "\n" << screen_dump(screen());
        }
      }
    }
  }
}

// Every line the checker gives, for generated problems of every level and
// answers of the most digits: one row of the screen at most, and full-width
// digits only.
TEST(PracticeScreens, EveryVerdictLineFitsItsRow) {
  for (int t = 0; t < sansu::practice_topic_count; ++t) {
    const auto topic = static_cast<sansu::practice_topic>(t);
    for (int level = 1; level <= sansu::topic_levels(topic); ++level) {
      sansu::practice_random random;
      sansu::seed_from_code(random, "words" + std::to_string(t) + "l" + std::to_string(level));
      for (int i = 0; i < 50; ++i) {
        sansu::practice_problem p;
        ASSERT_TRUE(sansu::generate_problem(topic, level, random, p));
        for (const char* typed : {"999999", "999999/999998", "999999 999999/999998", "999999/999998 999997/999996"}) {
          sansu::practice_answer a;
          ASSERT_TRUE(sansu::parse_answer(typed, a));
          if (!sansu::answer_fits_topic(topic, a)) continue;
          for (int m = 0; m < sansu::mistake_count; ++m) {
            const sansu::answer_verdict v{sansu::verdict_wrong, sansu::near_none,
                                          static_cast<sansu::practice_mistake>(m), false, sansu::step_problem};
            char line[sansu::line_capacity];
            sansu::verdict_line(p, a, v, false, line);
            EXPECT_LE(std::strlen(line), 78u) << sansu::utf8_of(line);
            EXPECT_FALSE(has_ascii_digit(line)) << sansu::utf8_of(line);
            EXPECT_EQ(sansu::utf8_of(line).find("(not CP932"), std::string::npos);
          }
          for (int r = 1; r < sansu::near_reason_count; ++r) {
            for (const bool last : {false, true}) {
              const sansu::answer_verdict v{sansu::verdict_near, static_cast<sansu::near_reason>(r),
                                            sansu::mistake_none, false, sansu::step_problem};
              char line[sansu::line_capacity];
              sansu::verdict_line(p, a, v, last, line);
              EXPECT_LE(std::strlen(line), 78u) << sansu::utf8_of(line);
              EXPECT_FALSE(has_ascii_digit(line)) << sansu::utf8_of(line);
            }
          }
        }
      }
    }
  }
}

}  // namespace
