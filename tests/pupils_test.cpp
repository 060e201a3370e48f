// Pupils who share a machine, and a pupil's own progress: the chooser, a
// new pupil's name and the きろく screen on the memory host, read back from
// the screen model; then the built program on POSIX, where --pupil and the
// chooser keep a record for each pupil in files of their own.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "practice/practice.h"
#include "tests/harness.h"
#include "tests/practice_menu.h"

namespace {

using sansu_test::row_text;
using sansu_test::screen_dump;

namespace fs = std::filesystem;

using sansu_test::cp932;

const std::string lcm_key(1, practice_menu::topic_key(sansu::topic_lcm));
const std::string record_key(1, practice_menu::record_key);
const std::string pupil_key(1, practice_menu::pupil_key);

const sansu::screen_state& screen() { return sansu::screen; }

int row_of(const std::string& text) {
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    if (row_text(screen(), row).find(text) != std::string::npos) return row;
  }
  return 0;
}

void name_pupils(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::strcpy(sansu::memory.pupil_names[sansu::memory.pupil_count++], cp932(name).c_str());
  }
}

bool run_practice(const std::string& keys) {
  sansu::practice.start_level = 0;
  sansu::practice.first_code[0] = '\0';
  return sansu::memory_run(sansu::run_practice_program, keys.data(), keys.size());
}

// ---- The chooser on the memory host ----

TEST(PupilChooser, AsksWhoIsPractisingAndKeepsEachPupilsRecordApart) {
  sansu::memory_practice_reset();
  name_pupils({"たろう", "はなこ"});
  run_practice("");
  EXPECT_EQ(row_text(screen(), 1), "だれが れんしゅう しますか？") << screen_dump(screen());
  EXPECT_NE(row_of("１　たろう"), 0) << screen_dump(screen());
  EXPECT_NE(row_of("２　はなこ"), 0);
  EXPECT_NE(row_of("０　あたらしく はじめる"), 0);

  // はなこ answers a problem of 最小公倍数 (1 is no common multiple): the
  // line is in her record, and たろう's has none.
  sansu::memory_practice_reset();
  name_pupils({"たろう", "はなこ"});
  run_practice("2\n" + lcm_key + "1\n");
  EXPECT_EQ(sansu::host_pupil_chosen(), 1);
  EXPECT_NE(std::string(sansu::memory.record, sansu::memory.record_length).find("\tlcm\t1\t"),
            std::string::npos);
  sansu::host_pupil_choose(0);
  EXPECT_EQ(sansu::memory.record_length, 0u);
  // Chosen again, hers is back, and the menu names her.
  sansu::host_pupil_choose(1);
  EXPECT_NE(sansu::memory.record_length, 0u);
  run_practice("2\n");
  EXPECT_EQ(row_text(screen(), 1), "れんしゅう　はなこ") << screen_dump(screen());
}

TEST(PupilChooser, ANewPupilIsAddedByNameAndAnswersGoIntoTheirRecord) {
  sansu::memory_practice_reset();
  sansu::memory.keys_typed = true;
  name_pupils({"たろう"});
  // One pupil named: still asked, since others may use the machine.
  const std::string keys = "0\r" + cp932("　ゆい２ ") + "\r";
  run_practice(keys);
  EXPECT_EQ(row_text(screen(), 1), "れんしゅう　ゆい2") << screen_dump(screen());
  ASSERT_EQ(sansu::memory.pupil_count, 2);
  EXPECT_EQ(std::string(sansu::memory.pupil_names[1]), cp932("ゆい2"));
  EXPECT_EQ(sansu::host_pupil_chosen(), 1);
}

TEST(PupilChooser, ANameOfMoreThanTenCharactersIsAskedAgain) {
  sansu::memory_practice_reset();
  sansu::memory.keys_typed = true;
  run_practice(pupil_key + "0\r" + cp932("あいうえおかきくけこさ") + "\r");
  EXPECT_NE(row_of("なまえは １０字までに しましょう。"), 0) << screen_dump(screen());
  EXPECT_EQ(sansu::memory.pupil_count, 0);
}

TEST(PupilChooser, EscapeAtTheStartEndsPracticeAndFromTheMenuGoesBack) {
  sansu::memory_practice_reset();
  name_pupils({"たろう", "はなこ"});
  EXPECT_TRUE(run_practice("\x1b"));  // ended by itself
  sansu::memory_practice_reset();
  name_pupils({"たろう", "はなこ"});
  run_practice("1\n" + pupil_key + "\x1b");
  EXPECT_EQ(row_text(screen(), 1), "れんしゅう　たろう") << screen_dump(screen());
}

// ---- The pupil's own progress ----

// The bar segments on a row between two columns.
int bars_on(int row, int first, int last) {
  int n = 0;
  for (int column = first; column <= last; ++column) {
    n += sansu::screen_cell_at(row, column).kind == sansu::cell_bar ? 1 : 0;
  }
  return n;
}

TEST(OwnProgress, EachTopicsLevelLastFirstTriesAndDaysPractisedAsNumbersAndBars) {
  sansu::memory_practice_reset();
  // The machine's clock stands at 2026-04-01. 最大公約数: 24 problems over
  // three days of the last four weeks and one long before; the last 20
  // have 14 right at the first try. A near answer and a problem that came
  // back are no new problems.
  std::string record;
  const char* days[] = {"2026-02-01", "2026-03-20", "2026-03-31", "2026-04-01"};
  for (int i = 0; i < 24; ++i) {
    const bool right = i < 4 || i % 10 < 7;
    record += std::string(days[i / 6]) + " 10:00:00\tgcd\t1\t2 4\t" + (right ? "2\tright" : "1\twrong") + "\t3.0\n";
  }
  record += "2026-04-01 10:05:00\tgcd\t1\t2 4\t1\tnear:reduce\t3.0\n";
  record += "2026-04-01 10:06:00\tgcd\t1\t2 4\t2\tback-right\t3.0\n";
  // ひき算 written step by step: its steps' lines are no problems, its
  // answer's line one.
  const std::string problem = "2026-04-01 10:07:00\tsubtract\t5\t2 1/2 - 5/8\t";
  record += problem + "2 4/8 5/8\tstep-common:right\t3.0\n" + problem + "1 12/8 5/8\tstep-borrow:right\t3.0\n" +
            problem + "1 7/8\tstep-subtract:right\t3.0\n" + problem + "1 7/8\tright\t9.0\n";
  std::memcpy(sansu::memory.record, record.data(), record.size());
  sansu::memory.record_length = record.size();
  run_practice(record_key);
  const int row = row_of("最大公約数");
  ASSERT_NE(row, 0) << screen_dump(screen());
  const std::string shown = row_text(screen(), row);
  // The level practice's own menu shows for the same record.
  sansu::memory_practice_reset();
  std::memcpy(sansu::memory.record, record.data(), record.size());
  sansu::memory.record_length = record.size();
  run_practice("");
  const std::string menu = row_text(screen(), practice_menu::topic_row(sansu::topic_gcd));
  const std::string level = menu.substr(menu.find("レベル ") + std::strlen("レベル "));
  EXPECT_NE(shown.find(level), std::string::npos) << shown << " / " << menu;
  EXPECT_NE(shown.find("１４／２０"), std::string::npos) << shown;
  EXPECT_NE(shown.find("３日"), std::string::npos) << shown;
  run_practice(record_key);
  const char* wide_digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  int level_number = 0;
  for (int d = 0; d < 10; ++d) {
    if (level.rfind(wide_digits[d], 0) == 0) level_number = d;
  }
  EXPECT_EQ(bars_on(row, 24, 33), 2 * level_number);
  EXPECT_EQ(bars_on(row, 47, 56), 7);
  EXPECT_EQ(bars_on(row, 67, 80), 2);
  EXPECT_NE(row_text(screen(), row_of("最小公倍数")).find("まだ れんしゅう して いません"), std::string::npos);
  const std::string subtraction = row_text(screen(), row_of("分数のひき算"));
  EXPECT_NE(subtraction.find("１／１"), std::string::npos) << subtraction;
  // Seven levels: a segment a level, the bar ending before the first tries.
  const std::string shown_level = subtraction.substr(subtraction.find("／") - 3, 3);
  int subtraction_level = 0;
  for (int d = 0; d < 10; ++d) {
    if (shown_level == wide_digits[d]) subtraction_level = d;
  }
  EXPECT_GE(subtraction_level, 5) << subtraction;
  EXPECT_EQ(bars_on(row_of("分数のひき算"), 24, 35), subtraction_level) << subtraction;
}

// ---- On POSIX: a record for each pupil ----

struct state_dir {
  fs::path path;
  state_dir() {
    char made[] = "/tmp/sansu-pupils-XXXXXX";
    path = ::mkdtemp(made);
    ::setenv("XDG_STATE_HOME", path.c_str(), 1);
  }
  ~state_dir() {
    ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(path);
  }
  std::vector<std::string> lines(const std::string& file) const {
    std::ifstream in(path / "sansu" / file);
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) kept.push_back(line);
    return kept;
  }
};

// The keys of a 最小公倍数 round at level 1 whose first problem is answered
// wrong: the answer 1 is never a common multiple there.
const std::string one_wrong_answer = lcm_key + "1\n\r\x1b\x1b";

TEST(PupilsOnALogin, PupilNameKeepsARecordAndLevelsOfTheirOwn) {
  state_dir state;
  auto run = sansu_test::run_sansu(one_wrong_answer, {"--practice", "--pupil", "たろう"});
  EXPECT_EQ(run.exit_status, 0);
  std::vector<std::string> taro = state.lines("pupil-1.tsv");
  ASSERT_EQ(taro.size(), 2u);
  EXPECT_EQ(taro[0], "#pupil\tたろう");
  EXPECT_NE(taro[1].find("\tlcm\t1\t"), std::string::npos);
  EXPECT_FALSE(fs::exists(state.path / "sansu" / "record.tsv"));
  // はなこ: a record of her own; たろう again: his.
  run = sansu_test::run_sansu(one_wrong_answer, {"--practice", "--pupil", "はなこ"});
  EXPECT_EQ(state.lines("pupil-2.tsv").size(), 2u);
  run = sansu_test::run_sansu(one_wrong_answer, {"--practice", "--pupil", "たろう"});
  EXPECT_EQ(state.lines("pupil-1.tsv").size(), 3u);
  EXPECT_EQ(state.lines("pupil-2.tsv").size(), 2u);
  // Without --pupil, the chooser lists them by the names they gave.
  run = sansu_test::run_sansu("\x1b", {"--practice"});
  const auto& asked = run.screens.back();
  EXPECT_EQ(row_text(asked, 1), "だれが れんしゅう しますか？") << screen_dump(asked);
  EXPECT_EQ(row_text(asked, 3), "  　１　たろう") << screen_dump(asked);
  EXPECT_EQ(row_text(asked, 4), "  　２　はなこ");
}

// Answers given before any pupil was named are the login's: its record is
// named after it, and listed first, under its name.
TEST(PupilsOnALogin, TheLoginsOwnRecordIsListedFirstUnderItsName) {
  state_dir state;
  sansu_test::run_sansu(one_wrong_answer, {"--practice"});
  const std::string login = ::getpwuid(::geteuid())->pw_name;
  const std::vector<std::string> own = state.lines("record.tsv");
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0], "#pupil\t" + login);
  sansu_test::run_sansu(one_wrong_answer, {"--practice", "--pupil", "はなこ"});
  const auto run = sansu_test::run_sansu("1\n", {"--practice"});
  ASSERT_GE(run.screens.size(), 2u);
  const auto& asked = run.screens[run.screens.size() - 2];
  EXPECT_EQ(row_text(asked, 3), "  　１　" + login) << screen_dump(asked);
  EXPECT_EQ(row_text(asked, 4), "  　２　はなこ");
  EXPECT_EQ(row_text(run.screens.back(), 1), "れんしゅう　" + login) << screen_dump(run.screens.back());
}

TEST(PupilsOnALogin, ANameThatCannotBeAPupilsIsRefused) {
  state_dir state;
  const struct {
    std::string name;
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {"control characters", {"--practice", "--pupil", "ta\x1b[2Jro"},
       "sansu: --pupil takes a name of 1 to 10 characters that the screen can show, no control "
       "characters, not 'ta\\x1b[2Jro'\n"},
      {"eleven characters", {"--practice", "--pupil", "あいうえおかきくけこさ"},
       "sansu: --pupil takes a name of 1 to 10 characters that the screen can show, no control "
       "characters, not 'あいうえおかきくけこさ'\n"},
      {"a character the screen has not", {"--practice", "--pupil", "😀"},
       "sansu: --pupil takes a name of 1 to 10 characters that the screen can show, no control "
       "characters, not '😀'\n"},
      {"no practice", {"--pupil", "たろう"},
       "sansu: --practice is needed for option '--pupil'; see 'sansu --help'\n"},
  };
  for (const auto& c : cases) {
    const sansu_test::command_run run = sansu_test::run_command(c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err, c.said) << c.name;
  }
  EXPECT_FALSE(fs::exists(state.path / "sansu" / "pupil-1.tsv"));
}

}  // namespace
