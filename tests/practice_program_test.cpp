// The practice program driven as a pupil drives it, on the memory host:
// keys in, the screen model's cells read back. The problems come from the
// round the program plays (the same code and levels give the same round);
// the answers to them are worked out with plain exact arithmetic
// (tests/practice_play.h).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "practice/practice.h"
#include "practice/problems.h"
#include "tests/harness.h"
#include "tests/practice_play.h"

namespace {

using namespace practice_play;
namespace menu = practice_menu;

// The practice menu's rows of the topics the tests read the levels of.
const int gcd_row = menu::topic_row(sansu::topic_gcd);
const int add_row = menu::topic_row(sansu::topic_add);

// ---- The practice menu ----

// The menu lists the table's topics in its order, each with its key and the
// level it starts at, then mixed review, きろく and ほかの 人に かわる, and
// each key does what its row says.
TEST(PracticeMenu, ListsTheTopicsWithTheirLevelsAndEscapeEnds) {
  fresh_run_state(0);
  EXPECT_TRUE(run_practice("\x1b"));
  const sansu::screen_state shown = screen();
  const std::string menu = screen_dump(shown);
  for (const sansu::topic_row& t : sansu::topic_table) {
    const std::string row = row_text(shown, menu::topic_row(t.topic));
    EXPECT_EQ(row.find(" " + menu::shown_key(t.topic) + "）" + std::string(t.words.name)), 0u) << menu;
    EXPECT_NE(row.find("レベル １／" + wide(t.levels)), std::string::npos) << menu;
  }
  const struct {
    int choice;
    const char* row;     // the menu's row of the choice, behind its key
    const char* screen;  // the first row of the screen its key shows
  } choices[] = {
      {sansu::mixed_choice, "）まぜて ふくしゅう", "れんしゅう　まぜて ふくしゅう（"},
      {menu::record_choice, "）きろく", "きろく"},
      {menu::pupil_choice, "）ほかの 人に かわる", "だれが れんしゅう しますか？"},
  };
  for (const auto& c : choices) {
    EXPECT_EQ(row_text(shown, menu::choice_row(c.choice)), " " + menu::shown_key(c.choice) + c.row) << menu;
    fresh_run_state(0);
    run_practice(std::string(1, menu::key(c.choice)));
    EXPECT_EQ(row_text(screen(), 1).find(c.screen), 0u) << c.row << "\n" << screen_dump(screen());
  }
  EXPECT_EQ(row_text(shown, menu::choice_row(menu::choice_count)), "") << menu;
  EXPECT_EQ(row_text(shown, menu::level_row), " ０）レベルを かえる（いま： つづきから）") << menu;
  for (const sansu::topic_row& t : sansu::topic_table) {
    fresh_run_state(0);
    run_practice(std::string(1, menu::topic_key(t.topic)));
    EXPECT_EQ(row_text(screen(), 1).find("れんしゅう　" + std::string(t.words.name) + "　１もんめ"), 0u)
        << screen_dump(screen());
  }
  // A key past the choices shows the menu again.
  fresh_run_state(0);
  run_practice(std::string(1, menu::key(menu::choice_count)));
  EXPECT_EQ(screen_dump(screen()), menu);
}

// Key 0 goes round the level every topic starts at, back to the record's.
TEST(PracticeMenu, TheLevelChoiceGoesRound) {
  const struct {
    std::string keys;
    const char* choice;
    const char* lcm_level;  // three levels: a higher choice is its highest
    const char* add_level;
  } cases[] = {
      {"", "つづきから", "レベル １／３", "レベル １／６"},
      {"00", "（いま： レベル ２）", "レベル ２／３", "レベル ２／６"},
      {"0000", "（いま： レベル ４）", "レベル ３／３", "レベル ４／６"},
      {"0000000", "（いま： レベル ７）", "レベル ３／３", "レベル ６／６"},
      // Once past the most levels of any topic, back to the record's.
      {std::string(sansu::most_levels() + 1, '0'), "つづきから", "レベル １／３", "レベル １／６"},
  };
  for (const auto& c : cases) {
    fresh_run_state(0);
    run_practice(c.keys);
    EXPECT_TRUE(screen_has(c.choice)) << c.keys << "\n" << screen_dump(screen());
    EXPECT_NE(row_text(screen(), menu::topic_row(sansu::topic_lcm)).find(c.lcm_level), std::string::npos)
        << c.keys << "\n" << screen_dump(screen());
    EXPECT_NE(row_text(screen(), menu::topic_row(sansu::topic_add)).find(c.add_level), std::string::npos)
        << c.keys << "\n" << screen_dump(screen());
  }
}

// ---- A problem and its answer ----

TEST(PracticeProblem, ShowsTheTopicTheLevelAndTheProblemAsTheExerciseDrawsIt) {
  fresh_run_state(4);
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  run_practice(std::string(1, add_key));
  const std::string title = row_text(screen(), 1);
  EXPECT_EQ(title.find("れんしゅう　分数のたし算　１もんめ"), 0u) << title;
  EXPECT_NE(title.find("レベル ４／６"), std::string::npos) << title;
  // The bars of the problem's two fractions on its middle row, and the
  // "＝" of the answer behind them.
  EXPECT_NE(cells_text(screen(), 9, 1, 40).find("──────"), std::string::npos) << screen_dump(screen());
  EXPECT_EQ(cells_text(screen(), 9, 39, 39), "＝") << screen_dump(screen());

  // In mixed review the title names the problem's topic too.
  fresh_run_state(4);
  run_practice(std::string(1, menu::mixed_key));
  const std::string mixed = row_text(screen(), 1);
  EXPECT_EQ(mixed.find("れんしゅう　まぜて ふくしゅう（"), 0u) << mixed;
  EXPECT_NE(mixed.find("）　１もんめ"), std::string::npos) << mixed;
}

// The answer as it is typed: the numbers in full width in the figure's
// rows behind the "＝" (the whole part on the middle row, the numerator
// above the bar, the denominator below), the cursor behind the number
// being typed; Backspace and Ctrl-U take back.
TEST(PracticeProblem, TheTypedAnswerStandsInItsFigure) {
  const struct {
    std::string typed;
    const char* numerator;  // rows 8, 9 and 10 from column 41
    const char* middle;
    const char* denominator;
    int cursor_row;
  } cases[] = {
      {"4", "", "   ４", "", 9},
      {"4 1", "         １", "   ４ ──────", "", 8},
      {"4 1/", "         １", "   ４ ──────", "", 10},
      {"4 1/6", "         １", "   ４ ──────", "         ６", 10},
      {"12/35", "       １２", "      ──────", "       ３５", 10},
      {"4 1/6\b", "         １", "   ４ ──────", "", 10},
      {"4 1/6\b\b", "         １", "   ４ ──────", "", 8},
      {"4 1/6\x15", "", "", "", 9},
      {"4 1/6\x15" "7", "", "   ７", "", 9},
      // A space that parts nothing is not taken; a "/" behind a space
      // takes its place.
      {"4  1 /2", "         １", "   ４ ──────", "         ２", 10},
  };
  for (const auto& c : cases) {
    fresh_run_state(4);
    sansu::memory.keys_typed = true;
    run_practice(std::string(1, add_key) + c.typed);
    auto trimmed = [](const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
    const std::string shown = "\n" + screen_dump(screen());
    EXPECT_EQ(trimmed(cells_text(screen(), 8, 41, 80)), c.numerator) << c.typed << shown;
    EXPECT_EQ(trimmed(cells_text(screen(), 9, 41, 80)), c.middle) << c.typed << shown;
    EXPECT_EQ(trimmed(cells_text(screen(), 10, 41, 80)), c.denominator) << c.typed << shown;
    EXPECT_EQ(screen().row, c.cursor_row) << c.typed << shown;
  }
}

// Two fractions for the common denominator, on the band below the problem
// with "と" between them; a whole number behind the sentence of the least
// common multiple; a text without an answer's shape kept to be mended.
TEST(PracticeProblem, TheTypedAnswerOfOtherTopics) {
  auto trimmed = [](const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
  const struct {
    char topic_key;
    std::string typed;
    int row;            // of the answer's figure, from column 23
    const char* rows[3];
    int cursor_row;
    const char* verdict;  // row 19
  } cases[] = {
      {common_key, "3/6 4", 12, {"         ３               ４", "      ──────     と    ──────", "         ６"}, 13, ""},
      {common_key, "3/6 4/1", 12,
       {"         ３               ４", "      ──────     と    ──────", "         ６               １"}, 15, ""},
      {common_key, "3/6\r", 12, {"         ３", "      ──────     と    ──────", "         ６"}, 15,
       "こたえの 形に なって いません。下の 入れ方を 見て、なおしましょう。"},
      {common_key, "3/6\r 1/2", 12,
       {"         ３               １", "      ──────     と    ──────", "         ６               ２"}, 15,
       "こたえの 形に なって いません。下の 入れ方を 見て、なおしましょう。"},
  };
  for (const auto& c : cases) {
    fresh_run_state(4);
    sansu::memory.keys_typed = true;
    run_practice(std::string(1, c.topic_key) + c.typed);
    const std::string shown = c.typed + "\n" + screen_dump(screen());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(trimmed(cells_text(screen(), c.row + 1 + i, 23, 80)), c.rows[i]) << shown;
    EXPECT_EQ(screen().row, c.cursor_row) << shown;
    EXPECT_EQ(row_text(screen(), 19), c.verdict) << shown;
  }
  // The least common multiple: "＝" one blank behind the sentence, the
  // number behind it on the same row.
  for (bool typed : {false, true}) {
    fresh_run_state(1);
    sansu::memory.keys_typed = typed;
    run_practice(lcm_key + std::string(typed ? "12" : ""));
    const std::string row6 = row_text(screen(), 6);
    const std::string tail = typed ? "の 最小公倍数 ＝ １２" : "の 最小公倍数 ＝";
    ASSERT_GE(row6.size(), tail.size()) << screen_dump(screen());
    EXPECT_EQ(row6.substr(row6.size() - tail.size()), tail) << screen_dump(screen());
  }
}

TEST(PracticeProblem, EscapeInAnAnswerGoesBackToThePracticeMenu) {
  for (bool typed : {false, true}) {
    fresh_run_state(4);
    sansu::memory.keys_typed = typed;
    run_practice(std::string(1, add_key) + "1/2\x1b");
    EXPECT_EQ(row_text(screen(), 1), "れんしゅう") << screen_dump(screen());
    EXPECT_TRUE(screen_has("０）レベルを かえる")) << screen_dump(screen());
  }
}

// Right, near, and a near answer's second try: each verdict's lines below
// the answer's figure (rows 8 to 10), the answer given among them beside a
// near one.
TEST(PracticeProblem, RightAndNearVerdicts) {
  fresh_run_state(4);
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  const std::string right = right_answer(f.problem);
  const std::string doubled = doubled_answer(f.problem);
  const struct {
    std::string answers;
    std::string row12;
    std::string row13;
    std::string row14;
  } cases[] = {
      {right + "\n", "せいかい！", "", ""},
      {doubled + "\n", "おしい！ " + doubled_part(f.problem) + "は まだ 約分できます。",
       "あなたの こたえ： " + doubled_part(f.problem), "もう一度 こたえを 入れましょう。"},
      {doubled + "\n" + right + "\n", "せいかい！", "", ""},
  };
  for (const auto& c : cases) {
    fresh_run_state(4);
    run_practice(std::string(1, add_key) + c.answers);
    const std::string shown = c.answers + "\n" + screen_dump(screen());
    EXPECT_EQ(row_text(screen(), 12), c.row12) << shown;
    EXPECT_EQ(row_text(screen(), 13), c.row13) << shown;
    EXPECT_EQ(row_text(screen(), 14), c.row14) << shown;
  }
}

// Adding across: the mistake's line, the whole working below it, and the
// mark beside the common denominator, the first step, on the middle row of
// the problem's band.
TEST(PracticeProblem, AWrongAnswerShowsTheMistakeTheWorkingAndTheMark) {
  fresh_run_state(4);
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  const auto& n = f.problem.numbers;
  ASSERT_NE(n[1], n[4]);  // the level's denominators differ
  const std::string across =
      std::to_string(n[2] + n[5]) + "/" + std::to_string(n[1] + n[4]);
  run_practice(std::string(1, add_key) + across + "\n");
  const std::string shown = "\n" + screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 3), "分母が ちがう ときは、まず 通分して 分母を そろえましょう。") << shown;
  EXPECT_EQ(row_text(screen(), 4), "あなたの こたえ： " + wide(n[2] + n[5]) + "／" + wide(n[1] + n[4])) << shown;
  const int mark_row = row_of("← ここ");
  EXPECT_EQ(mark_row, 9) << shown;
  // Nothing but the mark on that row stands to its right; the step's
  // figure (its bars) stands to its left.
  const std::string row9 = row_text(screen(), 9);
  EXPECT_EQ(row9.substr(row9.size() - std::string("← ここ").size()), "← ここ") << shown;
  EXPECT_NE(cells_text(screen(), 9, 41, 70).find("──────"), std::string::npos) << shown;
  // The working ends at the answer: its denominator in full width below
  // the problem's band.
  const fraction v = lowest(value_of(f.problem));
  bool denominator_shown = false;
  for (int row = 12; row <= 23; ++row)
    denominator_shown |= cells_text(screen(), row, 41, 80).find(wide(v.denominator)) != std::string::npos;
  EXPECT_TRUE(denominator_shown) << shown;
  EXPECT_EQ(row_text(screen(), 24).find("＞"), 0u) << shown;
}

// ---- The record ----

TEST(PracticeRecord, EachAnswerIsOneLineWithItsFields) {
  fresh_run_state(4);
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  const std::string right = right_answer(f.problem);
  const std::string doubled = doubled_answer(f.problem);
  run_practice(std::string(1, add_key) + doubled + "\n" + right + "\n");
  const auto lines = record_lines();
  ASSERT_EQ(lines.size(), 2u);
  const auto& n = f.problem.numbers;
  auto operand_text = [](long long whole, long long denominator, long long numerator) {
    if (numerator == 0) return std::to_string(whole);
    const std::string part = std::to_string(numerator) + "/" + std::to_string(denominator);
    return whole == 0 ? part : std::to_string(whole) + " " + part;
  };
  const std::string problem = operand_text(n[0], n[1], n[2]) + " + " + operand_text(n[3], n[4], n[5]);
  // Two seconds go by at every key: the seconds are those of the answer's
  // keys, its Enter included.
  auto seconds = [](const std::string& typed) {
    const std::size_t keys = typed.size() + 1;
    return std::to_string(2 * keys) + ".0";
  };
  const std::vector<std::string> first = fields_of(lines[0]);
  const std::vector<std::string> second = fields_of(lines[1]);
  ASSERT_EQ(first.size(), 7u) << lines[0];
  ASSERT_EQ(second.size(), 7u) << lines[1];
  EXPECT_EQ(first[0].substr(0, 14), "2026-04-01 09:");
  EXPECT_EQ(first[1], "add");
  EXPECT_EQ(first[2], "4");
  EXPECT_EQ(first[3], problem);
  EXPECT_EQ(first[4], doubled);
  EXPECT_EQ(first[5], "near:reduce");
  EXPECT_EQ(first[6], seconds(doubled));
  EXPECT_EQ(second[3], problem);
  EXPECT_EQ(second[4], right);
  EXPECT_EQ(second[5], "right-2");
  EXPECT_EQ(second[6], seconds(right));
  EXPECT_LT(first[0], second[0]);
}

// The levels read back at the start: each line counts as its answer did,
// and a line that cannot be read (cut off, not a record line) is skipped.
TEST(PracticeRecord, LevelsAreReadBackFromTheRecord) {
  auto line = [](const char* topic, int level, const char* result, const char* seconds = "5.0") {
    return std::string("2026-03-31 10:00:00\t") + topic + "\t" + std::to_string(level) +
           "\t12 18\t6\t" + result + "\t" + seconds + "\n";
  };
  const std::string four_right = line("gcd", 1, "right") + line("gcd", 1, "right") +
                                 line("gcd", 1, "near:reduce") + line("gcd", 1, "right-2") +
                                 line("gcd", 1, "right") + line("gcd", 1, "right");
  const struct {
    std::string record;
    const char* gcd_level;
    const char* add_level;
  } cases[] = {
      {"", "レベル １／３", "レベル １／６"},
      // Four of the last five right at the first try: one up.
      {four_right, "レベル ２／３", "レベル １／６"},
      // Only three: the fourth is cut off in its last field.
      {four_right.substr(0, four_right.size() - 4) + "\n", "レベル １／３", "レベル １／６"},
      // A line that is not a record line, in the middle, changes nothing.
      {line("gcd", 1, "right") + "not a line\n" + line("gcd", 1, "right") +
           line("gcd", 9, "right") + line("gcd", 1, "right") + line("gcd", 1, "right"),
       "レベル ２／３", "レベル １／６"},
      // Lines ended CR LF.
      {std::regex_replace(four_right, std::regex("\n"), "\r\n"), "レベル ２／３", "レベル １／６"},
      // The last line lacks its line feed: it was cut off.
      {four_right.substr(0, four_right.size() - 1), "レベル １／３", "レベル １／６"},
      // A chosen level stands; three wrong in a row there: one down.
      {line("add", 4, "right") + line("add", 4, "wrong:across") + line("add", 4, "wrong") +
           line("add", 4, "near:reduce") + line("add", 4, "wrong:reduce"),
       "レベル １／３", "レベル ３／６"},
      // Up to level 2, down again on three wrong there; a problem of level 2
      // missed again when it came back leaves the level at 1.
      {four_right + line("gcd", 2, "wrong") + line("gcd", 2, "wrong") + line("gcd", 2, "wrong") +
           line("gcd", 2, "back-wrong") + line("gcd", 1, "right"),
       "レベル １／３", "レベル １／６"},
      // A missed problem that came back moves nothing.
      {line("add", 4, "back-wrong") + line("add", 4, "wrong") + line("add", 4, "back-wrong") +
           line("add", 4, "wrong"),
       "レベル １／３", "レベル ４／６"},
  };
  for (const auto& c : cases) {
    fresh_run_state(0);
    std::memcpy(sansu::memory.record, c.record.data(), c.record.size());
    sansu::memory.record_length = c.record.size();
    run_practice("");
    const std::string shown = c.record + "\n" + screen_dump(screen());
    EXPECT_NE(row_text(screen(), gcd_row).find(c.gcd_level), std::string::npos) << shown;
    EXPECT_NE(row_text(screen(), add_row).find(c.add_level), std::string::npos) << shown;
  }
}

// Answers given in one run move the levels the next run starts at.
TEST(PracticeRecord, TheNextRunGoesOnWhereThisOneLeft) {
  fresh_run_state(0);
  std::string keys = four_right_gcd_answers();
  run_practice(keys + "\x1b\x1b");
  ASSERT_EQ(record_lines().size(), 4u);
  // The record stays; the run starts afresh.
  sansu::practice.start_level = 0;
  run_practice("");
  EXPECT_NE(row_text(screen(), gcd_row).find("レベル ２／３"), std::string::npos) << screen_dump(screen());
}

// The teacher's setting for improper fractions: key S (or s) on the
// practice menu turns it, a line of the record keeps it for the next run, and at a level
// whose denominators are the same an improper fraction is then right.
TEST(PracticeRecord, TheImproperFractionSettingIsKeptInTheRecord) {
  fresh_run_state(2);
  run_practice("s");
  EXPECT_EQ(row_text(screen(), menu::improper_row), " Ｓ）分母が 同じ ときの 仮分数の こたえ： そのままで よい")
      << screen_dump(screen());
  auto lines = record_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "#setting\timproper-fraction\ton");
  // The next run reads it back; level 2 of addition sums past 1.
  sansu::practice.start_level = 2;
  round_follower f;
  follow_start(f, sansu::topic_add, 2);
  const fraction v = lowest(value_of(f.problem));
  ASSERT_GT(v.numerator, v.denominator);
  const std::string improper = std::to_string(v.numerator) + "/" + std::to_string(v.denominator);
  run_practice(std::string(1, add_key) + improper + "\n");
  EXPECT_EQ(row_text(screen(), 12), "せいかい！") << screen_dump(screen());
  // Turned back, the same answer is near again.
  sansu::practice.start_level = 2;
  run_practice(std::string("S") + add_key + improper + "\n");
  EXPECT_EQ(row_text(screen(), 12).find("おしい！"), 0u) << screen_dump(screen());
  lines = record_lines();
  EXPECT_EQ(lines[2], "#setting\timproper-fraction\toff");
}

// A level lowered in a round stays lowered: problems missed before the drop
// that come back, posed at the level above, and are missed again move
// nothing, at つづきから in this run and in the next. 最大公約数 goes up to
// level 2 on four right answers, then six problems are answered "1" (the
// common divisor every pair has) at each try.
TEST(PracticeRecord, ALevelLoweredInARoundStaysLowered) {
  round_follower f;
  std::string keys = four_right_gcd_answers(f);
  int came_back_at_two = 0;
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(right_answer(f.problem), "1") << "a coprime pair: \"1\" would be right";
    if (f.round.current_came_back && f.problem.level == 2) ++came_back_at_two;
    keys += "1\n";
    if (follow_answer(f, "1")) {
      keys += "1\n";
      follow_answer(f, "1");
    }
    keys += "\r";
  }
  // The case the fault needs: the drop came, then a problem of level 2 came back.
  ASSERT_EQ(f.levels.topics[sansu::topic_gcd].level, 1);
  ASSERT_GT(came_back_at_two, 0);
  fresh_run_state(0);
  run_practice(keys + "\x1b" + "00000000");
  EXPECT_TRUE(screen_has("つづきから")) << screen_dump(screen());
  EXPECT_NE(row_text(screen(), gcd_row).find("レベル １／３"), std::string::npos) << screen_dump(screen());
  // The next run, from the record.
  run_practice("");
  EXPECT_NE(row_text(screen(), gcd_row).find("レベル １／３"), std::string::npos) << screen_dump(screen());
}

// A near answer given twice is a miss: its second line is "wrong" with the
// reason, and three such in a row at 分数のたし算 level 4 leave the next run
// at level 3. A problem that came back is answered right.
TEST(PracticeRecord, ANearAnswerTwiceIsWrittenAsWrongAndCountsAsAMiss) {
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  std::string keys(1, add_key);
  int missed = 0;
  while (missed < sansu::level_down_wrong) {
    const std::string answer =
        f.round.current_came_back ? right_answer(f.problem) : doubled_answer(f.problem);
    if (!f.round.current_came_back) ++missed;
    keys += answer + "\n";
    if (follow_answer(f, answer)) {
      keys += answer + "\n";
      follow_answer(f, answer);
    }
    keys += "\r";
  }
  fresh_run_state(4);
  run_practice(keys + "\x1b");
  int pairs = 0;
  std::string near_reason;
  for (const std::string& line : record_lines()) {
    const std::string result = fields_of(line).at(5);
    if (result.rfind("near:", 0) == 0) {
      near_reason = result.substr(5);
      continue;
    }
    if (result.rfind("back-", 0) == 0) continue;
    EXPECT_EQ(result, "wrong:" + near_reason) << line;
    ++pairs;
  }
  EXPECT_EQ(pairs, sansu::level_down_wrong);
  sansu::practice.start_level = 0;
  run_practice("");
  EXPECT_NE(row_text(screen(), add_row).find("レベル ３／６"), std::string::npos) << screen_dump(screen());
}

// Each answer's result as the record writes it, and the pupil's own levels
// after them: from 分数のたし算 level 3 of the five-level ladder in the record
// (1/2 + 1/4, level 4 here), new problems answered
// wrong, wrong, near then right (no three wrong in a row: the level stays),
// each missed one answered right when it comes back, written with "back-".
TEST(PracticeRecord, ResultsOfARoundAndTheOwnLevelsAfterThem) {
  const std::string before = "2026-03-31 10:00:00\tadd\t3\t1/2 + 1/4\t3/4\tright\t5.0\n";
  enum plan { wrong, near_then_right };
  const plan plans[] = {wrong, wrong, near_then_right};
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  std::string keys(1, add_key);
  std::vector<std::string> expected;  // each line's result, or its start
  std::size_t next_plan = 0;
  while (next_plan < std::size(plans) || f.round.current_came_back) {
    if (f.round.current_came_back) {
      keys += right_answer(f.problem) + "\n\r";
      follow_answer(f, right_answer(f.problem));
      expected.push_back("back-right");
      continue;
    }
    const plan now = plans[next_plan++];
    if (now == wrong) {
      keys += "99\n\r";
      follow_answer(f, "99");
      expected.push_back("wrong");
    } else {
      const std::string right = right_answer(f.problem);
      keys += doubled_answer(f.problem) + "\n" + right + "\n\r";
      EXPECT_TRUE(follow_answer(f, doubled_answer(f.problem)));
      follow_answer(f, right);
      expected.push_back("near:");
      expected.push_back("right-2");
    }
  }
  fresh_run_state(0);
  std::memcpy(sansu::memory.record, before.data(), before.size());
  sansu::memory.record_length = before.size();
  // Escape at the next new problem, then the level choice round to
  // つづきから: the own levels.
  run_practice(keys + "\x1b" + "00000000");
  const auto lines = record_lines();
  ASSERT_EQ(lines.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = lines[i + 1];
    const std::string result = fields_of(line).at(5);
    EXPECT_EQ(result.substr(0, expected[i].size()), expected[i]) << line;
    if (expected[i] == "wrong") {
      EXPECT_TRUE(result == "wrong" || result[5] == ':') << line;
    }
  }
  EXPECT_TRUE(screen_has("つづきから")) << screen_dump(screen());
  EXPECT_NE(row_text(screen(), add_row).find("レベル ４／６"), std::string::npos) << screen_dump(screen());
  run_practice("");
  EXPECT_NE(row_text(screen(), add_row).find("レベル ４／６"), std::string::npos) << screen_dump(screen());
}

// The pupil's own levels come back when the level choice goes round to
// つづきから, with this run's answers counted, though the record keeps
// nothing.
TEST(PracticeRecord, TheOwnLevelsComeBackAfterAChosenLevel) {
  std::string keys = four_right_gcd_answers();
  keys += "\x1b";  // back to the practice menu: 最大公約数 at level 2
  const struct {
    std::string more;
    const char* choice;
    const char* gcd_level;
  } cases[] = {
      {"", "つづきから", "レベル ２／３"},
      {"0", "（いま： レベル １）", "レベル １／３"},
      {std::string(sansu::most_levels() + 1, '0'), "つづきから", "レベル ２／３"},
  };
  for (const auto& c : cases) {
    fresh_run_state(0);
    sansu::memory.record_fails = true;
    run_practice(keys + c.more);
    EXPECT_TRUE(screen_has(c.choice)) << c.more << "\n" << screen_dump(screen());
    EXPECT_NE(row_text(screen(), gcd_row).find(c.gcd_level), std::string::npos) << c.more << "\n"
                                                                        << screen_dump(screen());
  }
}

// A record that cannot be written: one line says so, once, and practice
// goes on to the next problem.
TEST(PracticeRecord, AnUnwritableRecordIsSaidOnceAndPracticeGoesOn) {
  round_follower f;
  follow_start(f, sansu::topic_add, 4);
  const std::string first = right_answer(f.problem);
  follow_answer(f, first);
  const std::string second = right_answer(f.problem);
  const std::string told = "きろくを 書きこめません。れんしゅうは このまま つづけられます。";
  const struct {
    std::string answers;
    const char* title;    // the start of row 1
    const char* verdict;  // the start of row 12, or of row 3 over a working
    int verdict_row;
    bool told;
  } cases[] = {
      {first + "\n", "れんしゅう　分数のたし算　１もんめ", "せいかい！", 12, true},
      // Said over a missed problem's working too.
      {"99\n", "れんしゅう　分数のたし算　１もんめ", "ざんねん。", 3, true},
      // Once: the next problem goes on, and its answer says nothing more.
      {first + "\n\r" + second + "\n", "れんしゅう　分数のたし算　２もんめ", "せいかい！", 12, false},
  };
  for (const auto& c : cases) {
    fresh_run_state(4);
    sansu::memory.record_fails = true;
    run_practice(std::string(1, add_key) + c.answers);
    const std::string shown = c.answers + "\n" + screen_dump(screen());
    EXPECT_EQ(row_text(screen(), 1).find(c.title), 0u) << shown;
    EXPECT_EQ(row_text(screen(), c.verdict_row).find(c.verdict), 0u) << shown;
    EXPECT_EQ(row_text(screen(), 23), c.told ? told : "") << shown;
  }
}

// The same through the built program on POSIX, its record a file: the
// levels go on in the next run, and a record that cannot be made is said
// on the screen while practice goes on.
TEST(PracticeRecord, TheProgramKeepsItsRecordInTheStateDirectory) {
  char made[] = "/tmp/sansu-practice-XXXXXX";
  const std::string state = ::mkdtemp(made);
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);

  std::string keys = four_right_gcd_answers();
  const auto first = sansu_test::run_sansu(keys + "\x1b\x1b", {"--practice", "--seed", code});
  EXPECT_EQ(first.exit_status, 0);
  const auto next = sansu_test::run_sansu("\x1b", {"--practice"});
  EXPECT_NE(row_text(next.screens.back(), 4).find("レベル ２／３"), std::string::npos)
      << screen_dump(next.screens.back());
  std::ifstream record(state + "/sansu/record.tsv");
  std::vector<std::string> kept;
  for (std::string line; std::getline(record, line);) kept.push_back(line);
  // The login's own record begins with the line naming it after the login.
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0], "#pupil\t" + std::string(::getpwuid(::geteuid())->pw_name));

  // Where the record cannot be written: a file where the directory should
  // be, or a record as long as the file-size limit allows (ulimit -f).
  const std::string blocked = state + "/blocked";
  std::ofstream(blocked) << "";
  const std::string full = state + "/full";
  std::filesystem::create_directories(full + "/sansu");
  std::filesystem::permissions(full + "/sansu", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  constexpr rlim_t limit = 4096;
  std::ofstream(full + "/sansu/record.tsv", std::ios::binary) << std::string(limit - 1, 'x') << "\n";
  const struct {
    const char* what;
    const std::string& state_home;
    rlim_t file_size_limit;
  } cases[] = {
      {"a file where the directory should be", blocked, RLIM_INFINITY},
      {"a record at the file-size limit", full, limit},
  };
  round_follower g;
  follow_start(g, sansu::topic_add, 4);
  const std::string answer = right_answer(g.problem);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("XDG_STATE_HOME", c.state_home.c_str(), 1);
    // The program inherits the limit; the test itself writes no file meanwhile.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = std::min(c.file_size_limit, before.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const auto unwritable = sansu_test::run_sansu(std::string(1, add_key) + answer + "\n\r",
                                                  {"--practice", "--seed", code, "--level", "4"});
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(unwritable.exit_status, 0);
    ASSERT_GE(unwritable.screens.size(), 2u);
    const auto& answered = unwritable.screens[unwritable.screens.size() - 2];
    EXPECT_EQ(row_text(answered, 23), "きろくを 書きこめません。れんしゅうは このまま つづけられます。")
        << screen_dump(answered);
    EXPECT_EQ(row_text(unwritable.screens.back(), 1).find("れんしゅう　分数のたし算　２もんめ"), 0u)
        << screen_dump(unwritable.screens.back());
  }
  EXPECT_EQ(std::filesystem::file_size(full + "/sansu/record.tsv"), limit);
  ::unsetenv("XDG_STATE_HOME");
  std::filesystem::remove_all(state);
}

// A record of ordinary length is read through: levels reached at its start
// stand after thousands of lines of another topic. A far longer one is read
// from its end, as quickly, and the levels come from its last lines.
TEST(PracticeRecord, ALongRecordGivesTheLevelsOfItsLastLines) {
  char made[] = "/tmp/sansu-practice-XXXXXX";
  const std::string state = ::mkdtemp(made);
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  std::filesystem::create_directory(state + "/sansu");
  std::filesystem::permissions(state + "/sansu", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  auto line = [](const char* topic, int level, const char* result) {
    return std::string("2026-03-31 10:00:00\t") + topic + "\t" + std::to_string(level) +
           "\t12 18\t6\t" + result + "\t5.0\n";
  };
  std::string four_right;
  for (int i = 0; i < 4; ++i) four_right += line("gcd", 1, "right");
  std::string filler;  // 最小公倍数 answered at the second try: no level moves
  while (filler.size() < 900000) filler += line("lcm", 1, "right-2");
  const struct {
    const char* what;
    std::string record;
    const char* gcd_level;
  } cases[] = {
      {"up at the start of 900 kB", four_right + filler, "レベル ２／３"},
      {"up at the start of 5 MB", four_right + filler + filler + filler + filler + filler + filler,
       "レベル １／３"},
      {"up at the end of 5 MB", filler + filler + filler + filler + filler + filler + four_right,
       "レベル ２／３"},
  };
  for (const auto& c : cases) {
    std::ofstream(state + "/sansu/record.tsv", std::ios::binary) << c.record;
    const auto run = sansu_test::run_sansu("\x1b", {"--practice"});
    EXPECT_EQ(run.exit_status, 0) << c.what;
    EXPECT_NE(row_text(run.screens.back(), 4).find(c.gcd_level), std::string::npos)
        << c.what << "\n" << screen_dump(run.screens.back());
  }
  ::unsetenv("XDG_STATE_HOME");
  std::filesystem::remove_all(state);
}

// ---- A round ----

TEST(PracticeRound, TenRightAnswersAndTheSummaryWithTheCode) {
  fresh_run_state(2);
  round_follower f;
  follow_start(f, sansu::topic_lcm, 2);
  std::string keys(1, lcm_key);
  for (int i = 0; i < sansu::round_problems; ++i) {
    const std::string answer = right_answer(f.problem);
    keys += answer + "\n\r";
    follow_answer(f, answer);
  }
  run_practice(keys);
  const std::string shown = "\n" + screen_dump(screen());
  EXPECT_EQ(row_text(screen(), 1), "れんしゅう　最小公倍数　おわり") << shown;
  EXPECT_NE(row_text(screen(), 3).find("１０もん"), std::string::npos) << shown;
  EXPECT_NE(row_text(screen(), 4).find("０もん"), std::string::npos) << shown;
  EXPECT_NE(row_text(screen(), 5).find("０もん"), std::string::npos) << shown;
  EXPECT_TRUE(screen_has("コード： abc")) << shown;
  EXPECT_TRUE(screen_has("sansu --practice --level 2 --seed abc")) << shown;
  EXPECT_EQ(record_lines().size(), 10u);
}

// Only the first round is the one of --seed: the next gets a code of its
// own, and the command its summary tells the teacher starts that round.
TEST(PracticeRound, TheNextRoundHasACodeOfItsOwn) {
  fresh_run_state(2);
  round_follower f;
  follow_start(f, sansu::topic_lcm, 2);
  std::string keys(1, lcm_key);
  for (int i = 0; i < sansu::round_problems; ++i) {
    const std::string answer = right_answer(f.problem);
    keys += answer + "\n\r";
    follow_answer(f, answer);
  }
  keys += "\r" + std::string(1, lcm_key);  // past the summary, and a second round of 最小公倍数
  run_practice(keys);
  const std::string first_problem = cells_text(screen(), 1, 1, 80) + cells_text(screen(), 2, 1, 80) +
                                    cells_text(screen(), 3, 1, 80) + cells_text(screen(), 4, 1, 80);
  ASSERT_NE(first_problem.find("１もんめ"), std::string::npos) << screen_dump(screen());
  // "1" is no common multiple: every problem is missed and comes back.
  for (int i = 0; i < 2 * sansu::round_problems; ++i) keys += "1\n\r";
  fresh_run_state(2);
  run_practice(keys);
  ASSERT_EQ(row_text(screen(), 1), "れんしゅう　最小公倍数　おわり") << screen_dump(screen());
  const int row = row_of("sansu --practice --level ");
  ASSERT_GT(row, 0) << screen_dump(screen());
  std::istringstream told(row_text(screen(), row).substr(row_text(screen(), row).find("--level")));
  std::string option, level, seed, second_code;
  told >> option >> level >> seed >> second_code;
  EXPECT_EQ(seed, "--seed");
  EXPECT_NE(second_code, code);
  EXPECT_TRUE(sansu::code_is_valid(second_code)) << second_code;
  EXPECT_TRUE(screen_has("コード： " + second_code)) << screen_dump(screen());

  fresh_run_state(std::stoi(level));
  std::strcpy(sansu::practice.first_code, second_code.c_str());
  run_practice(std::string(1, lcm_key));
  EXPECT_EQ(cells_text(screen(), 1, 1, 80) + cells_text(screen(), 2, 1, 80) + cells_text(screen(), 3, 1, 80) +
                cells_text(screen(), 4, 1, 80),
            first_problem)
      << screen_dump(screen());
}

// ---- A whole round through a pipe ----

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The answers of the transcript's round of subtraction at its highest
// level, where every problem needs borrowing: for each new problem in turn
// right, near (an improper fraction, or one not in lowest terms, then
// right), the smaller numerator
// taken from the larger, the whole not lowered after borrowing, or plainly
// wrong; a missed problem is answered right when it comes back.
std::string planned_answer(const sansu::practice_problem& p, int new_problem) {
  const long long l = std::lcm(static_cast<long long>(p.numbers[1]), static_cast<long long>(p.numbers[4]));
  const long long raised1 = p.numbers[2] * (l / p.numbers[1]);
  const long long raised2 = p.numbers[5] * (l / p.numbers[4]);
  const long long wholes = p.numbers[0] - p.numbers[3];
  auto mixed = [&](long long numerator) {
    const std::string part = std::to_string(numerator) + "/" + std::to_string(l);
    return wholes == 0 ? part : std::to_string(wholes) + " " + part;
  };
  const fraction v = value_of(p);
  switch (new_problem) {
    case 1:
      if (v.numerator > v.denominator) return std::to_string(v.numerator) + "/" + std::to_string(v.denominator);
      return doubled_answer(p);
    case 2: return mixed(raised1 > raised2 ? raised1 - raised2 : raised2 - raised1);
    case 4: return mixed(raised1 + l - raised2);
    case 6: return "1";
  }
  return right_answer(p);
}

// The keys of the round: the topic, each answer and the key that goes on
// after each problem, the key after the summary, and Escape at the
// practice menu.
std::string round_keys() {
  round_follower f;
  follow_start(f, sansu::topic_subtract, 7);
  std::string keys(1, subtract_key);
  int new_problems = 0;
  while (!sansu::round_over(f.round)) {
    const bool came_back = f.round.current_came_back;
    const int index = came_back ? -1 : new_problems++;
    const std::string first = planned_answer(f.problem, index);
    keys += first + "\n";
    const bool near = follow_answer(f, first);
    EXPECT_EQ(near, index == 1) << first;
    if (near) {
      const std::string right = right_answer(f.problem);
      keys += right + "\n";
      follow_answer(f, right);
    }
    keys += "\r";
  }
  return keys + "\r\x1b";
}

TEST(PracticeTranscript, ARoundThroughAPipeIsTheGoldenTranscript) {
  const std::string keys_path = SANSU_TEST_DATA "/round.keys";
  const std::string golden_path = SANSU_TEST_DATA "/round.out";
  const std::vector<std::string> args = {"--practice", "--seed", code, "--level", "7", "--no-record"};
  if (std::getenv("SANSU_WRITE_GOLDEN") != nullptr) {
    std::ofstream(keys_path, std::ios::binary) << round_keys();
    std::ofstream(golden_path, std::ios::binary) << sansu_test::run_sansu(round_keys(), args).output;
  }
  const std::string keys = file_text(keys_path);
  EXPECT_EQ(keys, round_keys()) << "the round's answers are no longer the planned ones";
  const auto run = sansu_test::run_sansu(keys, args);
  EXPECT_EQ(run.exit_status, 0);
  // The capture of a wrong answer in the README and the manual pages is one
  // of the round's screens.
  const std::string capture = file_text(SANSU_DOCS_DIR "/screens/practice-wrong.txt");
  bool captured = false;
  for (const auto& shown : run.screens) captured |= capture_text(shown) == capture;
  EXPECT_TRUE(captured) << "docs/screens/practice-wrong.txt is no screen of the round";
  expect_transcript(run.output, file_text(golden_path));
}

}  // namespace
