// The class report, seen from outside: records written by practice itself
// (rounds played on the memory host, their lines kept as the terminal keeps
// them and as the page saves them), reported by the built program with
// --report, and the document's numbers checked against counts made here
// from the lines; then records that are no records, cut off, of another
// kind, or beyond the tables.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/memory/memory_host.h"
#include "practice/answers.h"
#include "practice/practice.h"
#include "fractions/mixed.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "console/screen.h"
#include "tests/harness.h"
#include "tests/practice_menu.h"

namespace {

namespace fs = std::filesystem;

// ---- The built program, its output and its messages ----

using outcome = sansu_test::command_run;

outcome run(const std::vector<std::string>& args) { return sansu_test::run_command(args); }

outcome report(const std::vector<std::string>& files) {
  std::vector<std::string> args{"--report"};
  args.insert(args.end(), files.begin(), files.end());
  return run(args);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& line, char separator = '\t') {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line) {
    if (c == separator) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

struct scratch_dir {
  fs::path path;
  scratch_dir() {
    char made[] = "/tmp/sansu-report-XXXXXX";
    path = ::mkdtemp(made);
  }
  ~scratch_dir() { fs::remove_all(path); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return (path / name).string();
  }
};

// ---- Rounds played by practice itself ----

// How each new problem of a round is answered: R right, N near and then
// right, W wrong; a missed problem that comes back is answered right.
struct round_plan {
  sansu::practice_topic topic;
  const char* code;
  const char* answers;
};

std::string answer_text(const sansu::practice_answer& a) {
  char text[sansu::answer_text_capacity];
  sansu::answer_text(a, text);
  return text;
}

// The right value in another form (doubled terms), or a wrong one.
std::string near_answer(const sansu::practice_problem& p) {
  sansu::practice_answer a;
  sansu::right_answer(p, a);
  sansu::answer_number& n = a.parts[0];
  if (p.topic == sansu::topic_lcm) {
    n.whole *= 2;
  } else if (!n.has_fraction) {
    n = {0, 2 * n.whole, 2, false, true};
  } else {
    n.numerator *= 2;
    n.denominator *= 2;
  }
  return answer_text(a);
}

std::string wrong_answer(const sansu::practice_problem& p) {
  sansu::practice_answer a;
  sansu::right_answer(p, a);
  a.parts[0].whole += 1;
  a.parts[0].has_whole = true;
  return answer_text(a);
}

// Plays the rounds in one run of practice, every topic starting at
// `level`, from day `day` of the memory host's clock; returns the record's
// lines and the practice menu's levels at the end ("２／３", a topic each).
struct played {
  std::string record;
  std::vector<std::string> menu_levels;
};

played play(const std::vector<round_plan>& rounds, int level, int day, const std::string& record) {
  sansu::memory_practice_reset();
  std::memcpy(sansu::memory.record, record.data(), record.size());
  sansu::memory.record_length = record.size();
  sansu::memory.clock = static_cast<std::uint32_t>(day) * 86'400'000u;
  sansu::practice.start_level = level;
  std::strcpy(sansu::practice.first_code, rounds.front().code);
  sansu::practice_levels levels;
  sansu::levels_start(levels, level);
  std::string keys;
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    const round_plan& plan = rounds[r];
    sansu::round_state round;
    // Rounds after the first get a fresh code from the host's entropy.
    char fresh[sansu::code_capacity];
    sansu::make_code(sansu::memory.entropy, fresh);
    sansu::round_start(round, false, plan.topic, r == 0 ? plan.code : fresh);
    keys += practice_menu::topic_key(plan.topic);
    sansu::practice_problem p;
    int new_problem = 0;
    while (sansu::round_next(round, levels, p)) {
      const bool back = round.current_came_back;
      const char how = back ? 'R' : plan.answers[new_problem++];
      sansu::practice_answer right;
      sansu::right_answer(p, right);
      std::vector<std::string> typed;
      if (how == 'N') typed.push_back(near_answer(p));
      if (how == 'W') {
        typed.push_back(wrong_answer(p));
      } else {
        typed.push_back(answer_text(right));
      }
      for (const std::string& t : typed) {
        sansu::practice_answer given;
        EXPECT_TRUE(sansu::parse_answer(t, given)) << t;
        const auto effect = sansu::round_answer(round, levels, sansu::check_answer(p, given));
        keys += t + "\n";
        if (!effect.try_again) {
          keys += "\r";
          break;  // a near answer that is now a mistake ends the problem
        }
      }
    }
    keys += "\r";  // the summary
  }
  keys += "\x1b";
  sansu::memory_run(sansu::run_practice_program, keys.data(), keys.size());
  played result;
  result.record.assign(sansu::memory.record, sansu::memory.record_length);
  // The pupil's own levels, as practice reads them back from the record.
  sansu::memory_practice_reset();
  std::memcpy(sansu::memory.record, result.record.data(), result.record.size());
  sansu::memory.record_length = result.record.size();
  sansu::practice.start_level = 0;
  sansu::memory_run(sansu::run_practice_program, "\x1b", 1);
  for (int t = 0; t < sansu::practice_topic_count; ++t) {
    const std::string row =
        sansu_test::row_text(sansu::screen, practice_menu::topic_row(static_cast<sansu::practice_topic>(t)));
    result.menu_levels.push_back(row.substr(row.find("レベル ") + std::strlen("レベル ")));
  }
  return result;
}

// The page's file of a pupil's lines: a byte order mark, the header row,
// a row an answer with the pupil's name first, fields quoted where they
// hold a comma or a quote, and each answer kept as text as a spreadsheet
// is told to ("=""4 1/2""").
std::string page_csv(const std::string& name, const std::string& record) {
  std::string csv = "\xEF\xBB\xBFなまえ,日時,単元,レベル,問題,答え,結果,秒\r\n";
  for (const std::string& line : lines_of(record)) {
    std::vector<std::string> f = fields_of(line);
    f[4] = "\"=\"\"" + f[4] + "\"\"\"";
    csv += name;
    for (const std::string& field : f) csv += "," + field;
    csv += "\r\n";
  }
  return csv;
}

// ---- Counts made here from the lines ----

struct line_counts {
  int answers = 0;
  std::map<std::string, int> misses;  // near and wrong, by topic
  std::map<std::string, int> new_ended;  // new problems ended, by the week's Monday
  std::map<std::string, int> first_try;
};

// The Monday of a date "2026-04-08 ...", as "2026年4月6日".
std::string monday_of(const std::string& date) {
  std::tm t{};
  t.tm_year = std::stoi(date.substr(0, 4)) - 1900;
  t.tm_mon = std::stoi(date.substr(5, 2)) - 1;
  t.tm_mday = std::stoi(date.substr(8, 2));
  t.tm_hour = 12;
  std::mktime(&t);
  t.tm_mday -= (t.tm_wday + 6) % 7;
  std::mktime(&t);
  return std::to_string(t.tm_year + 1900) + "年" + std::to_string(t.tm_mon + 1) + "月" +
         std::to_string(t.tm_mday) + "日";
}

void count_lines(const std::string& record, line_counts& c) {
  for (const std::string& line : lines_of(record)) {
    const std::vector<std::string> f = fields_of(line);
    if (f.size() != 7) continue;
    ++c.answers;
    const std::string& result = f[5];
    if (result.find("near") != std::string::npos || result.find("wrong") != std::string::npos) {
      ++c.misses[f[1]];
    }
    if (result.rfind("back-", 0) == 0 || result.rfind("near", 0) == 0) continue;
    const std::string week = monday_of(f[0]);
    ++c.new_ended[week];
    if (result == "right") ++c.first_try[week];
  }
}

// ---- Reading the document ----

std::string between(const std::string& text, const std::string& from, const std::string& to,
                    std::size_t start = 0) {
  const std::size_t a = text.find(from, start);
  if (a == std::string::npos) return "";
  const std::size_t b = text.find(to, a + from.size());
  return text.substr(a + from.size(), b - a - from.size());
}

// A row of the levels' table: the numbers in its cells, "なし" where none.
std::vector<std::string> level_row(const std::string& doc, const std::string& name) {
  const std::string table = between(doc, "<table class=\"levels\">", "</table>");
  const std::string row = between(table, "\">" + name + "</a></th>", "</tr>");
  std::vector<std::string> cells;
  static const std::regex cell("<td class=\"(l\\d|none)\">([^<]*)</td>");
  for (std::sregex_iterator m(row.begin(), row.end(), cell), end; m != end; ++m) {
    cells.push_back((*m)[2]);
  }
  return cells;
}

int number_after(const std::string& text, const std::string& words) {
  const std::size_t at = text.find(words);
  if (at == std::string::npos) return -1;
  return std::stoi(text.substr(at + words.size()));
}

// A pupil's page.
std::string pupil_page(const std::string& doc, const std::string& name) {
  return between(doc, "\">" + name + " さんの算数の練習</h2>", "</section>");
}

// A topic's name, as the report heads its part.
std::string topic_name(int t) { return std::string(sansu::topic_table[static_cast<std::size_t>(t)].words.name); }

// The full-width digits of the practice menu's "２／３" read as "2".
std::string menu_level(const std::string& shown) {
  static const std::string digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int d = 0; d < 10; ++d) {
    if (shown.rfind(digits[d], 0) == 0) return std::to_string(d);
  }
  return shown;
}

// ---- The report of a class's records ----

class ClassReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // たろう: two runs a week apart, the second going on from the first's
    // record; はなこ: one run, her lines saved as the page saves them.
    const played taro1 = play({{sansu::topic_gcd, "taro1", "RRRRRWRRRR"},
                               {sansu::topic_add, "taro2", "RNRWRRNRRR"}},
                              2, 0, "");
    taro = play({{sansu::topic_add, "taro3", "RRRRNRRRRW"}}, 2, 7, taro1.record);
    hanako = play({{sansu::topic_lcm, "hana1", "WWRNRRRRWR"},
                   {sansu::topic_reduce, "hana2", "NRRRRWRRRR"}},
                  1, 3, "");
    old = play({{sansu::topic_gcd, "old1", "RRRRRRRRRR"}}, 1, 14, "");
    scratch = new scratch_dir;
    files = {scratch->write("taro.tsv", "#pupil\tたろう\n" + taro.record),
             scratch->write("hanako.csv", page_csv("はなこ", hanako.record)),
             // The same record twice: its answers counted once.
             scratch->write("copy-of-taro.tsv", taro.record + "#pupil\tたろう\n"),
             scratch->write("ichiro.tsv", old.record)};
    result = report(files);
  }
  static void TearDownTestSuite() { delete scratch; }

  static inline played taro, hanako, old;
  static inline scratch_dir* scratch = nullptr;
  static inline std::vector<std::string> files;
  static inline outcome result;
};

TEST_F(ClassReport, IsWrittenWithNothingToSay) {
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("<!DOCTYPE html>\n<html lang=\"ja\">", 0), 0u);
  EXPECT_NE(result.out.find("児童 3人・答え "), std::string::npos);
}

// Each pupil's levels as practice's own menu shows them after the run; a
// record with no name is its file's ("ichiro").
TEST_F(ClassReport, TheLevelsAreThoseThePracticeMenuShows) {
  const std::vector<std::pair<std::string, const played*>> pupils = {
      {"たろう", &taro}, {"はなこ", &hanako}, {"ichiro", &old}};
  for (const auto& [name, run] : pupils) {
    const std::vector<std::string> cells = level_row(result.out, name);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(sansu::practice_topic_count)) << name;
    line_counts counts;
    count_lines(run->record, counts);
    for (int t = 0; t < sansu::practice_topic_count; ++t) {
      const bool practised =
          run->record.find("\t" + std::string(sansu::topic_table[static_cast<std::size_t>(t)].record_word) +
                           "\t") != std::string::npos;
      EXPECT_EQ(cells[t], practised ? menu_level(run->menu_levels[t]) : "なし")
          << name << " " << topic_name(t);
    }
  }
}

TEST_F(ClassReport, EachPupilsAnswersAndRoundsAreCounted) {
  const std::vector<std::tuple<std::string, const played*, int>> pupils = {
      {"たろう", &taro, 3}, {"はなこ", &hanako, 2}, {"ichiro", &old, 1}};
  for (const auto& [name, run, rounds] : pupils) {
    line_counts counts;
    count_lines(run->record, counts);
    const std::string page = pupil_page(result.out, name);
    EXPECT_EQ(number_after(page, "答え "), counts.answers) << name;
    EXPECT_EQ(number_after(page, "ラウンド "), rounds) << name;
  }
  line_counts all;
  for (const played* run : {&taro, &hanako, &old}) count_lines(run->record, all);
  EXPECT_NE(result.out.find("児童 3人・答え " + std::to_string(all.answers) + "<"), std::string::npos);
  EXPECT_EQ(number_after(result.out, "同じ答えがあったもの（一つにまとめました）："),
            static_cast<int>(lines_of(taro.record).size()));
}

TEST_F(ClassReport, EachTopicsMissesAreTheNearAndWrongLines) {
  line_counts all;
  for (const played* run : {&taro, &hanako, &old}) count_lines(run->record, all);
  for (int t = 0; t < sansu::practice_topic_count; ++t) {
    const std::string romaji(sansu::topic_table[static_cast<std::size_t>(t)].record_word);
    const std::string section = between(result.out, "\">" + topic_name(t) + "</h3>", "</section>");
    if (all.misses[romaji] == 0) {
      EXPECT_EQ(section, "") << romaji;
      continue;
    }
    EXPECT_EQ(number_after(section, "まちがいと「おしい」が "), all.misses[romaji]) << romaji;
    // The bars' counts add up to the same, and the chart has its words.
    int bars = 0;
    const std::string table = between(section, "<tbody>", "</tbody>");
    static const std::regex count_cell("<td class=\"n\">(\\d+)</td>");
    for (std::sregex_iterator m(table.begin(), table.end(), count_cell), end; m != end; ++m) {
      bars += std::stoi((*m)[1]);
    }
    EXPECT_EQ(bars, all.misses[romaji]) << romaji;
    EXPECT_NE(section.find("<svg class=\"chart\" role=\"img\" aria-labelledby="), std::string::npos);
  }
}

TEST_F(ClassReport, TheWeeksCountNewProblemsAndFirstTries) {
  line_counts all;
  for (const played* run : {&taro, &hanako, &old}) count_lines(run->record, all);
  const std::string table = between(result.out, "<table class=\"weeks\">", "</table>");
  ASSERT_EQ(all.new_ended.size(), 3u);
  for (const auto& [week, ended] : all.new_ended) {
    const std::string row = between(table, "<th scope=\"row\">" + week + "</th>", "</tr>");
    ASSERT_NE(row, "") << week;
    static const std::regex cell("<td class=\"n\">([^<]*)</td>");
    std::vector<std::string> values;
    for (std::sregex_iterator m(row.begin(), row.end(), cell), end; m != end; ++m) values.push_back((*m)[1]);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1], std::to_string(ended)) << week;
    const int rate = (all.first_try[week] * 200 + ended) / (2 * ended);
    EXPECT_EQ(values[2], std::to_string(rate) + "%") << week;
  }
}

// The files in another order make the same document.
TEST_F(ClassReport, TheOrderOfTheFilesDoesNotMatter) {
  const outcome reversed = report({files[3], files[2], files[1], files[0]});
  ASSERT_EQ(reversed.status, 0);
  // Only the table of files lists them in the order given.
  const auto without_files = [](const std::string& doc) {
    const std::size_t a = doc.find("<table class=\"files\">");
    const std::size_t b = doc.find("</table>", a);
    return doc.substr(0, a) + doc.substr(b);
  };
  EXPECT_EQ(without_files(reversed.out), without_files(result.out));
}

// ---- The record's lines read back ----

constexpr const char* good_line = "2026-04-01 09:05:47\tadd\t3\t1/2 + 5/12\t11/12\tright\t4.2";
constexpr const char* good_answer_line = good_line;

// Every line practice writes reads back as the answer it was: the problem
// in the same numbers, the answer as typed, the result's parts.
TEST(RecordLines, EveryLineReadsBackAsPracticeWroteIt) {
  struct result_case {
    sansu::answer_verdict verdict;
    sansu::answer_effect effect;
    bool came_back;
    sansu::verdict_kind kind;
    bool second_try;
  };
  const sansu::answer_effect over{false, true, sansu::outcome_first_try, 1, false};
  const sansu::answer_effect second{false, true, sansu::outcome_second_try, 1, false};
  const sansu::answer_effect again{true, false, sansu::outcome_first_try, 1, false};
  const std::vector<result_case> results = {
      {{sansu::verdict_right, sansu::near_none, sansu::mistake_none, false, sansu::step_problem}, over, false,
       sansu::verdict_right, false},
      {{sansu::verdict_right, sansu::near_none, sansu::mistake_none, false, sansu::step_problem}, second, true,
       sansu::verdict_right, true},
      {{sansu::verdict_near, sansu::near_reduce, sansu::mistake_none, false, sansu::step_problem}, again, false,
       sansu::verdict_near, false},
      {{sansu::verdict_wrong, sansu::near_none, sansu::mistake_no_borrow, true, sansu::step_borrow}, over, true,
       sansu::verdict_wrong, false},
  };
  for (int t = 0; t < sansu::practice_topic_count; ++t) {
    const auto topic = static_cast<sansu::practice_topic>(t);
    for (int level = 1; level <= sansu::topic_levels(topic); ++level) {
      sansu::practice_random random{static_cast<std::uint64_t>(t * 10 + level)};
      for (int i = 0; i < 20; ++i) {
        sansu::practice_problem p;
        ASSERT_TRUE(sansu::generate_problem(topic, level, random, p));
        const result_case& r = results[static_cast<std::size_t>(i) % results.size()];
        sansu::memory_practice_reset();
        ASSERT_TRUE(sansu::append_record(p, "4 1/2", r.verdict, r.effect, r.came_back, 1234));
        const std::string line(sansu::memory.record, sansu::memory.record_length - 1);
        sansu::record_answer a;
        ASSERT_EQ(sansu::read_record_line(line, a), sansu::record_line_fine) << line;
        sansu::practice_problem back;
        ASSERT_TRUE(sansu::read_record_problem(a.topic, a.problem, back)) << line;
        // A whole operand's denominator is not written: it is not compared.
        for (const int whole : {sansu::a1, sansu::a2}) {
          if (p.topic >= sansu::topic_add && p.numbers[whole + 2] == 0) back.numbers[whole + 1] = p.numbers[whole + 1];
        }
        back.level = static_cast<std::int8_t>(a.level);
        EXPECT_TRUE(sansu::same_problem(back, p)) << line;
        EXPECT_EQ(a.level, level) << line;
        EXPECT_EQ(a.answer, "4 1/2") << line;
        EXPECT_EQ(a.kind, r.kind) << line;
        EXPECT_EQ(a.second_try, r.second_try) << line;
        EXPECT_EQ(a.came_back, r.came_back) << line;
        EXPECT_EQ(a.reason, r.verdict.reason) << line;
        EXPECT_EQ(a.mistake, r.verdict.mistake) << line;
        EXPECT_EQ(a.tenths, 12) << line;
      }
    }
  }
}

// A step's line and the answer's line of a problem written step by step
// read back as practice wrote them; a setting's line too; none of them
// counts as an answer for the levels.
TEST(RecordLines, StepLinesReadBackAsPracticeWroteThem) {
  const sansu::practice_problem p = {sansu::topic_subtract, 5, {2, 2, 1, 0, 8, 5}};
  const struct {
    sansu::step_verdict verdict;
    bool second_try;
    bool hint;
    bool came_back;
    const char* result;
  } steps[] = {
      {{sansu::step_right, sansu::tag_common, sansu::note_none, sansu::mistake_none, sansu::near_none, {}, false},
       false, false, false, "step-common:right"},
      {{sansu::step_other, sansu::tag_common, sansu::note_larger_denominator, sansu::mistake_none,
        sansu::near_none, {}, false},
       false, true, false, "step-common:hint-other:larger-denominator"},
      {{sansu::step_wrong, sansu::tag_borrow, sansu::note_none, sansu::mistake_whole_not_lowered,
        sansu::near_none, {}, false},
       true, false, true, "back-step-borrow:wrong-2:whole-not-lowered"},
      {{sansu::step_wrong, sansu::tag_reduce, sansu::note_none, sansu::mistake_none, sansu::near_reduce, {}, false},
       false, false, false, "step-reduce:wrong:reduce"},
      {{sansu::step_right, sansu::tag_subtract, sansu::note_none, sansu::mistake_none, sansu::near_none, {}, true},
       true, true, false, "step-subtract:hint-right-2"},
  };
  for (const auto& row : steps) {
    sansu::memory_practice_reset();
    ASSERT_TRUE(sansu::append_step_record(p, "1 12/8 5/8", row.verdict, row.second_try, row.hint,
                                          row.came_back, 2500));
    const std::string line(sansu::memory.record, sansu::memory.record_length - 1);
    EXPECT_EQ(fields_of(line)[5], row.result) << line;
    sansu::record_answer a;
    ASSERT_EQ(sansu::read_record_line(line, a), sansu::record_line_fine) << line;
    EXPECT_TRUE(a.step_line) << line;
    EXPECT_EQ(a.tag, row.verdict.tag) << line;
    EXPECT_EQ(a.kind, row.verdict.kind == sansu::step_wrong ? sansu::verdict_wrong : sansu::verdict_right);
    EXPECT_EQ(a.other_way, row.verdict.kind == sansu::step_other) << line;
    EXPECT_EQ(a.note, row.verdict.note) << line;
    EXPECT_EQ(a.mistake, row.verdict.mistake) << line;
    EXPECT_EQ(a.reason, row.verdict.reason) << line;
    EXPECT_EQ(a.second_try, row.second_try) << line;
    EXPECT_EQ(a.hint, row.hint) << line;
    EXPECT_EQ(a.came_back, row.came_back) << line;
    EXPECT_FALSE(a.unknown_detail) << line;
    EXPECT_EQ(a.answer, "1 12/8 5/8") << line;
    EXPECT_EQ(a.tenths, 25) << line;
  }
  const struct {
    sansu::problem_outcome outcome;
    const char* result;
    sansu::verdict_kind kind;
  } ends[] = {{sansu::outcome_first_try, "right", sansu::verdict_right},
              {sansu::outcome_second_try, "right-2", sansu::verdict_right},
              {sansu::outcome_wrong, "wrong:steps", sansu::verdict_wrong}};
  for (const auto& row : ends) {
    sansu::memory_practice_reset();
    ASSERT_TRUE(sansu::append_steps_end_record(p, "1 7/8", row.outcome, false, 30000));
    const std::string line(sansu::memory.record, sansu::memory.record_length - 1);
    EXPECT_EQ(fields_of(line)[5], row.result) << line;
    sansu::record_answer a;
    ASSERT_EQ(sansu::read_record_line(line, a), sansu::record_line_fine) << line;
    EXPECT_FALSE(a.step_line);
    EXPECT_EQ(a.kind, row.kind);
    EXPECT_EQ(a.steps, row.outcome == sansu::outcome_wrong);
    EXPECT_FALSE(a.unknown_detail);
  }
  sansu::memory_practice_reset();
  ASSERT_TRUE(sansu::append_setting_record(sansu::working_setting, "steps"));
  const std::string line(sansu::memory.record, sansu::memory.record_length - 1);
  std::string_view name, value;
  ASSERT_TRUE(sansu::read_setting_line(line, name, value)) << line;
  EXPECT_EQ(name, "working");
  EXPECT_EQ(value, "steps");
  EXPECT_EQ(line, "#setting\tworking\tsteps");
  EXPECT_FALSE(sansu::read_setting_line(good_answer_line, name, value));
}

// A record of problems written step by step: each step's miss counted at
// its own step, the problems' answers counted as answers, a setting's line
// no fault.
TEST(ClassReportOfSteps, MissesAreCountedAtTheStepsOfTheirLines) {
  const std::string problem = "2026-04-01 09:00:%s\tsubtract\t5\t2 1/2 - 5/8\t";
  const auto line = [&](const char* second, const std::string& rest) {
    char start[128];
    std::snprintf(start, sizeof start, problem.c_str(), second);
    return start + rest + "\n";
  };
  const std::string record =
      "#pupil\tじろう\n"
      "#setting\tworking\tsteps\n" +
      line("00", "2 1/8 5/8\tstep-common:wrong:not-raised\t5.0") +
      line("10", "2 4/8 5/8\tstep-common:right-2\t5.0") +
      line("20", "2 12/8 5/8\tstep-borrow:wrong:whole-not-lowered\t5.0") +
      line("30", "2 12/8 5/8\tstep-borrow:wrong-2:whole-not-lowered\t5.0") +
      line("40", "1 7/8\tstep-subtract:hint-right\t5.0") +
      line("41", "1 7/8\twrong:steps\t41.0") +
      // Lines written before the working could be written step by step.
      line("50", "1 7/16\twrong:denominators-added\t9.0") +
      line("59", "1 7/8\tright\t8.0");
  scratch_dir dir;
  const std::string file = dir.write("jiro.tsv", record);
  const outcome o = report({file});
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_NE(o.out.find("児童 1人・答え 3<"), std::string::npos);
  const std::string section = between(o.out, "\">分数のひき算</h3>", "</section>");
  EXPECT_EQ(number_after(section, "まちがいと「おしい」が "), 4);
  const std::string table = between(section, "<tbody>", "</tbody>");
  const auto count_of = [&](const std::string& step) {
    return number_after(between(table, "<th scope=\"row\">" + step, "</tr>"), "<td class=\"n\">");
  };
  EXPECT_EQ(count_of("くり下げ"), 2);
  // The example of a step missed: the step as typed, beside the problem's answer.
  const std::string borrow_row = between(table, "<th scope=\"row\">くり下げ", "</tr>");
  EXPECT_NE(borrow_row.find("途中の式 2 12/8 5/8"), std::string::npos) << borrow_row;
  EXPECT_NE(borrow_row.find("この 問題の 答えは"), std::string::npos) << borrow_row;
  EXPECT_EQ(count_of("通分"), 1);
  EXPECT_EQ(count_of("ひき算"), 1);
}

// ---- Bad input ----


struct bad_case {
  const char* what;
  std::string line;
  std::string said;  // after "sansu: FILE:2: "
};

TEST(ReportOfBadInput, EachLineThatCannotBeReadIsNamedAndTheRestReported) {
  const std::string good = good_line;
  const std::vector<bad_case> cases = {
      {"not a record line", "hello, world", "not a line of the record"},
      {"cut off in its last field", good.substr(0, good.size() - 2), "no seconds (the line is cut off)"},
      {"cut off earlier", good.substr(0, 30), "not a line of the record"},
      {"a field more (another version)", good + "\tstep:2", "not a line of the record"},
      {"a line of another kind", "#step\t2026-04-01 09:05:47\tcommon\t12", "a line of a kind this version does not know"},
      {"an unknown topic", "2026-04-01 09:05:47\tdivide\t3\t6 2\t3\tright\t4.2", "unknown topic"},
      {"an unknown level", "2026-04-01 09:05:47\tgcd\t7\t12 18\t6\tright\t4.2", "unknown level"},
      {"an unknown result", "2026-04-01 09:05:47\tgcd\t2\t12 18\t6\tperfect\t4.2", "unknown result"},
      {"no date", "yesterday\tgcd\t2\t12 18\t6\tright\t4.2", "no date and time of an answer"},
      {"a problem of another topic", "2026-04-01 09:05:47\tgcd\t2\t1/2 + 1/3\t6\tright\t4.2",
       "the problem is none of its topic"},
      {"a name with control characters", "#pupil\tta\x1b[2Jro",
       "a pupil's name with control characters, not UTF-8 or too long"},
      {"a second name", "#pupil\tはなこ", "a second pupil's name in one pupil's record"},
  };
  scratch_dir dir;
  for (const bad_case& c : cases) {
    const std::string file =
        dir.write("r.tsv", "#pupil\tたろう\n" + c.line + "\n" + good + "\n");
    const outcome o = report({file});
    EXPECT_EQ(o.status, 0) << c.what;
    EXPECT_EQ(o.err, "sansu: " + file + ":2: " + c.said + "\n") << c.what;
    EXPECT_NE(o.out.find("児童 1人・答え 1<"), std::string::npos) << c.what;
    EXPECT_NE(o.out.find("<td class=\"n\">3</td><td class=\"n\">1</td><td class=\"n\">1</td>"),
              std::string::npos)
        << c.what;
  }
}

TEST(ReportOfBadInput, ACsvRowsNameWithControlCharactersIsNamed) {
  scratch_dir dir;
  const std::string file = dir.write(
      "page.csv",
      "なまえ,日時,単元,レベル,問題,答え,結果,秒\r\n"
      "はなこ,2026-04-01 09:05:47,add,3,1/2 + 5/12,11/12,right,4.2\r\n"
      "\"\x07はなこ\",2026-04-01 09:06:47,add,3,1/2 + 5/12,11/12,right,4.2\r\n");
  const outcome o = report({file});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "sansu: " + file +
                       ":3: a pupil's name with control characters, not UTF-8 or too long\n");
}

TEST(ReportOfBadInput, FilesThatCannotBeReadAreNamedAndOnlyNoAnswerAtAllFails) {
  scratch_dir dir;
  const std::string good = dir.write("good.tsv", std::string(good_line) + "\n");
  const std::string picture = dir.write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const std::string missing = (dir.path / "missing.tsv").string();
  const std::string folder = dir.path.string();

  const outcome some = report({missing, folder, picture, good});
  EXPECT_EQ(some.status, 0);
  EXPECT_EQ(some.err, "sansu: " + missing + ": No such file or directory\nsansu: " + folder +
                          ": Is a directory\nsansu: " + picture + ":1: not a line of the record\nsansu: " +
                          picture + ":2: not a line of the record\nsansu: " + picture +
                          ":3: not a line of the record\n");
  EXPECT_NE(some.out.find("読めませんでした"), std::string::npos);

  const outcome none = report({missing, picture});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("sansu: no answer of practice could be read from the files given\n"),
            std::string::npos);
}

// A file of many bad lines: the first ten named, then how many more.
TEST(ReportOfBadInput, AFileOfManyBadLinesIsNamedOnceForTheRest) {
  scratch_dir dir;
  std::string text = std::string(good_line) + "\n";
  for (int i = 0; i < 25; ++i) text += "x\n";
  text += std::string(5000, 'y') + "\n";
  const std::string file = dir.write("many.tsv", text);
  const outcome o = report({file});
  EXPECT_EQ(o.status, 0);
  std::string said;
  for (int line = 2; line <= 11; ++line) said += "sansu: " + file + ":" + std::to_string(line) + ": not a line of the record\n";
  said += "sansu: " + file + ": 16 more lines could not be read\n";
  EXPECT_EQ(o.err, said);
  EXPECT_NE(o.out.find("<td class=\"n\">27</td><td class=\"n\">1</td><td class=\"n\">26</td>"),
            std::string::npos);
}

// A file name that is not text is shown with its bytes written out.
TEST(ReportOfBadInput, AFileNameIsShownSafely) {
  scratch_dir dir;
  const std::string file = dir.write("a\x1b[31mb<i>.tsv", "x\n" + std::string(good_line) + "\n");
  const outcome o = report({file});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "sansu: " + dir.path.string() + "/a\\x1b[31mb<i>.tsv:1: not a line of the record\n");
  EXPECT_EQ(o.out.find("\x1b"), std::string::npos);
  EXPECT_NE(o.out.find("a\\x1b[31mb&lt;i&gt;.tsv"), std::string::npos);
}

// More pupils than the table holds: the rest named once and left out.
TEST(ReportOfBadInput, PupilsBeyondTheTableAreLeftOut) {
  scratch_dir dir;
  std::string csv = "なまえ,日時,単元,レベル,問題,答え,結果,秒\n";
  for (int p = 0; p < 20'001; ++p) {
    csv += "p" + std::to_string(p) + ",2026-04-01 09:05:47,gcd,1,2 4,2,right,3.0\n";
  }
  const std::string file = dir.write("district.csv", csv);
  const outcome o = report({file});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "sansu: " + file + ":20002: left out: the table of pupils is full\n");
  EXPECT_NE(o.out.find("児童 20000人・答え 20000<"), std::string::npos);
}

TEST(ReportCommandLine, NeedsFilesAndNothingElse) {
  const outcome no_files = run({"--report"});
  EXPECT_EQ(no_files.status, 2);
  EXPECT_EQ(no_files.err,
            "sansu: --report needs one or more record files ('-' for standard input); see 'sansu --help'\n");
  const outcome with_practice = run({"--report", "--practice", "x.tsv"});
  EXPECT_EQ(with_practice.status, 2);
  EXPECT_EQ(with_practice.err, "sansu: --report does not go with '--practice'; see 'sansu --help'\n");
  EXPECT_EQ(with_practice.out, "");
}

}  // namespace
