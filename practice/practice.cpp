#include "practice/practice.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "console/geometry.h"
#include "console/host.h"
#include "console/keys.h"
#include "entry/number_entry.h"
#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/working.h"
#include "menu/exercises.h"
#include "practice/answers.h"
#include "practice/marked_working.h"
#include "practice/practice_record.h"
#include "practice/own_progress.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "practice/pupils.h"
#include "practice/step_progress.h"
#include "practice/steps.h"
#include "practice/typed_answer.h"
#include "practice/written_working.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

practice_state practice = {0, "", false, false, working_answer, {}, {}, working_answer, false};

namespace {

// The rows of a practice screen besides the problem and its working
// (notice_row and prompt_row are the console's, geometry.h); what the keys
// do stands on the prompt's row, behind the "＞".
constexpr int title_row = 1;
constexpr int keys_column = 5;
// On the screen of a missed problem's working: the verdict, the answer as
// typed, the right answer and a change of level, above the working.
constexpr int working_verdict_row = 3;
constexpr int working_level_row = 6;
// The middle row of the whole-number problems' band, and where the
// sentence on it starts.
constexpr std::int16_t whole_band_row = 4;

// The verdict's first row: below the answer's figure, a row between.
int answer_verdict_row = 0;

// The levels the rounds are played at: the pupil's own, or all at the
// level chosen on the practice menu.
practice_levels levels;
// The practice menu's level choice: 0 for each topic where the record left
// it, else the level every topic starts at.
std::int32_t start_choice = 0;
// The record could not be written, and the pupil was told so once.
bool record_failure_told = false;
// The code of the next round; the first may come from the host.
char round_code[code_capacity];
bool first_round_done = false;
// The level the round's topic stood at when the round began.
std::int32_t round_start_level = 1;

round_state round;
working problem_working;

// How the working is written in the rounds: the host's choice, else the
// record's; the practice menu's key changes it.
working_choice writing = working_answer;
// The round's misses by kind of step, and the detour due after the
// problem that missed one kind for the third time: the step, its skill
// and the level.
round_detours detours;
bool detour_due = false;
step_tag detour_step = tag_common;
practice_topic detour_topic = topic_lcm;
int detour_at_level = 1;
// A detour being run, and the round's detours for its summary.
bool in_detour = false;
struct detour_run {
  practice_topic skill;
  std::int32_t problems;
  std::int32_t first_try;
};
std::array<detour_run, step_tag_count> detours_run;
int detour_count = 0;

// ---- What the pupil reads ----

bool mixed_round() { return round.mixed; }

// A topic's name, in the screen's code page.
const char* topic_name(practice_topic topic) { return topic_table[topic].words.name.data(); }

const char* round_title() {
  return mixed_round() ? mixed_review.name.data() : topic_name(round.topic);
}

// "レベル ３／５" at the cursor.
void put_level(practice_topic topic, std::int32_t level) {
  put("レベル ");
  put_wide_number(level);
  put("／");
  put_wide_number(topic_levels(topic));
}

// The first row of a problem's screen: the round's topic, the problem's
// number in the round and its level.
void put_problem_title(const round_state& r, const practice_problem& problem) {
  clear_screen();
  if (in_detour) {
    put("れんしゅう　よりみち：%s", topic_name(problem.topic));
  } else {
    put("れんしゅう　%s", round_title());
    if (mixed_round()) put("（%s）", topic_name(problem.topic));
  }
  put("　");
  put_wide_number(r.served);
  put("もんめ");
  move_to(title_row, 60);
  put_level(problem.topic, problem.level);
}

// The record could not take a line: said once a run, on its own row.
void tell_record_failure() {
  if (record_failure_told) return;
  record_failure_told = true;
  const int x = cursor_column();
  const int y = cursor_row();
  move_to(notice_row, 1);
  put("きろくを 書きこめません。れんしゅうは このまま つづけられます。");
  move_to(y, x);
}

// ---- A problem ----

// A row's text from its first column, the rest of the row blanked.
void put_row(int row, const char* text) {
  move_to(row, 1);
  put("%s", text);
  put_blanks(screen_columns - cursor_column());
}

// What the keys do, on the bottom row; the cursor goes back where it was.
void put_keys(const char* text) {
  const int x = cursor_column();
  const int y = cursor_row();
  move_to(prompt_row, keys_column);
  put("%s", text);
  put_blanks(screen_columns - cursor_column());
  move_to(y, x);
}

// The problem as its exercise draws it, and the place of the answer: where
// the working's first step would stand. Below it how an answer is typed,
// and the keys.
void draw_problem(const round_state& r, const practice_problem& p) {
  put_problem_title(r, p);
  const working& w = problem_working;
  std::int16_t col = working_figure_col;
  std::int16_t row = w.rows[0];
  if (w.count == 0) {  // a problem of whole numbers: a sentence
    put_whole_problem(p, whole_band_row + middle_row);
    col = static_cast<std::int16_t>(cursor_column() + 2);  // "＝" one blank behind
    row = whole_band_row;
  } else {
    draw_exercise_problem(topic_table[p.topic].exercise, w);
    if (w.count > 1) figure_origin(w, 1, col, row);
  }
  place_answer(topic_table[p.topic].form, row, col);
  answer_verdict_row = row + band_rows + 1;
  show_how_to_answer();
  put_keys("Enter： こたえる　　Esc： れんしゅうの メニューへ");
}

// The whole working of a problem the pupil missed: the verdict's line, the
// answer given and the right one above it, the step to look at marked.
void show_working(const round_state& r, const practice_problem& p, const practice_answer& answer,
                  const answer_verdict& verdict) {
  put_problem_title(r, p);
  char line[line_capacity];
  verdict_line(p, answer, verdict, verdict.kind == verdict_near, line);
  put_row(working_verdict_row, line);
  fill_line("あなたの こたえ： %s", numbers_typed_answer, p, answer, line);
  put_row(working_verdict_row + 1, line);
  // A plain wrong answer's line says the answer already.
  if (verdict.kind == verdict_near || verdict.mistake != mistake_none) {
    fill_line("こたえは %s です。", numbers_right_answer, p, answer, line);
    put_row(working_verdict_row + 2, line);
  }
  draw_marked_working(p, problem_working, verdict);
}

// The verdict's lines below the answer, over what the last answer's left
// there.
void put_verdict(const char* first, const char* second, const char* third) {
  put_row(answer_verdict_row, first);
  put_row(answer_verdict_row + 1, second);
  put_row(answer_verdict_row + 2, third);
}

// Waits at the closing "＞"; false when the pupil pressed Escape.
bool wait_to_go_on(const char* keys) {
  move_to(prompt_row, 1);
  put("＞");
  put_keys(keys);
  return read_key() != escape_key;
}

void tell_level_change(const answer_effect& effect, std::int32_t level_before, int row) {
  if (!effect.level_changed) return;
  move_to(row, 1);
  if (effect.level > level_before) {
    put("レベル ");
    put_wide_number(effect.level);
    put("に 上がります！");
  } else {
    put("レベル ");
    put_wide_number(effect.level);
    put("で もう少し れんしゅう しましょう。");
  }
}

constexpr const char* next_keys = "つぎへ： どれかの キー　　れんしゅうの メニューへ： Esc";

// A problem written step by step, from its screen to the end of its last
// step; false when the pupil pressed Escape.
bool run_written(round_state& r, const practice_problem& p) {
  put_problem_title(r, p);
  const bool came_back = r.current_came_back;
  step_working steps;
  work_out_steps(p, steps);
  const int written = steps_to_write(practice.own_fading, p.topic, steps.count, writing);
  const written_result result = run_written_problem(p, written, came_back);
  if (result.left) return false;
  if (result.record_failed) tell_record_failure();
  const std::int32_t level_before = levels.topics[p.topic].level;
  const answer_effect effect = round_end(r, levels, result.outcome);
  if (!append_steps_end_record(p, result.last_typed, result.outcome, came_back, result.milliseconds)) {
    tell_record_failure();
  }
  count_own_outcome(p, came_back, result.outcome);
  if (!came_back) written_end(practice.own_fading, result.steps);
  // A kind of step missed for the third time in the round: its skill next.
  for (int tag = 0; tag < step_tag_count && !in_detour; ++tag) {
    const auto missed = static_cast<step_tag>(tag);
    if (!result.missed[missed] || !count_step_miss(detours, p.topic, missed) || detour_due) continue;
    detour_skill(p.topic, missed, detour_topic);
    detour_due = true;
    detour_step = missed;
    detour_at_level = detour_level(p, detour_topic, levels.topics[detour_topic].level);
  }
  tell_level_change(effect, level_before, written_level_row);
  return wait_to_go_on(next_keys);
}

// One problem, its working in problem_working, from its screen to the end
// of its last try; false when the pupil pressed Escape.
bool run_problem(round_state& r, const practice_problem& p) {
  if (writes_steps(p, writing)) return run_written(r, p);
  draw_problem(r, p);
  const bool came_back = r.current_came_back;
  bool mend = false;  // the last text had no answer's shape
  for (;;) {
    const std::uint32_t started = host_milliseconds();
    if (read_answer(mend ? start_mended : start_empty) == answer_left) return false;
    practice_answer answer;
    const std::string_view typed = typed_line();
    if (!parse_answer(typed, answer) || !answer_fits_topic(p.topic, answer)) {
      show_not_an_answer();
      mend = true;
      continue;
    }
    // An answer: the line that said the last text was none goes.
    if (mend) put_row(not_an_answer_row, "");
    mend = false;
    const std::uint32_t taken = host_milliseconds() - started;
    const std::int32_t level_before = levels.topics[p.topic].level;
    answer_verdict verdict = check_answer(p, answer, {practice.own_improper_allowed});
    const answer_effect effect = round_answer(r, levels, verdict);
    const bool missed = verdict.kind != verdict_right && !effect.try_again;
    char line[line_capacity];
    if (missed) {
      if (verdict.kind == verdict_near) verdict = last_try_verdict(verdict);
      show_working(r, p, answer, verdict);
    } else if (effect.try_again) {
      verdict_line(p, answer, verdict, false, line);
      char given[line_capacity];
      fill_line("あなたの こたえ： %s", numbers_typed_answer, p, answer, given);
      put_verdict(line, given, "もう一度 こたえを 入れましょう。");
    } else {
      verdict_line(p, answer, verdict, false, line);
      put_verdict(line, "", "");
    }
    // The record after the screen: a line saying it failed stays on it.
    if (!append_record(p, typed.data(), verdict, effect, came_back, taken)) tell_record_failure();
    if (effect.over) count_own_outcome(p, came_back, effect.outcome);
    if (effect.try_again) continue;
    tell_level_change(effect, level_before, missed ? working_level_row : answer_verdict_row + 1);
    return wait_to_go_on(next_keys);
  }
}

// The detour due: offered, then a short run of its skill, its problems
// drawn apart from the round's; false when the pupil pressed Escape.
bool run_detour(const round_state& from) {
  detour_due = false;
  clear_screen();
  put("れんしゅう　よりみち");
  move_to(4, 3);
  put("%sで まちがいが つづきました。", step_table[detour_step].name);
  move_to(6, 3);
  put("%sの れんしゅうを ", topic_name(detour_topic));
  put_wide_number(detour_problems);
  put("もん しよう。");
  move_to(8, 3);
  put("おわったら、もとの もんだいに もどります。");
  if (!wait_to_go_on("はじめる： どれかの キー　　れんしゅうの メニューへ： Esc")) return false;
  round_state r{};
  r.topic = detour_topic;
  r.random.state = from.random.state ^ (0x9e3779b97f4a7c15u * (detour_step + 1u));
  detour_run run{detour_topic, 0, 0};
  in_detour = true;
  bool went_on = true;
  for (int i = 0; i < detour_problems && went_on; ++i) {
    practice_problem p;
    bool made = false;
    for (int draw = 0; draw < 50 && !made; ++draw) {
      made = generate_problem(detour_topic, detour_at_level, r.random, p);
      for (int k = 0; made && k < r.posed_count; ++k) made = !same_problem(p, r.posed[static_cast<std::size_t>(k)]);
    }
    if (!made || !work_out_problem(p, problem_working)) break;
    r.posed[static_cast<std::size_t>(r.posed_count++)] = p;
    r.current = p;
    r.current_open = true;
    r.current_came_back = false;
    r.tries = 0;
    ++r.served;
    went_on = run_problem(r, p);
    ++run.problems;
  }
  run.first_try = r.first_try;
  in_detour = false;
  if (detour_count < static_cast<int>(detours_run.size())) detours_run[static_cast<std::size_t>(detour_count++)] = run;
  return went_on;
}

// ---- A round ----

void put_count_row(int row, const char* words, std::int32_t count) {
  move_to(row, 3);
  put("%s", words);
  move_to(row, 30);
  put_wide_number(count);
  put("もん");
}

void show_summary() {
  clear_screen();
  put("れんしゅう　%s　おわり", round_title());
  put_count_row(3, "１回目で せいかい", round.first_try);
  put_count_row(4, "２回目で せいかい", round.second_try);
  put_count_row(5, "まちがい", round.wrong);
  put_count_row(6, "やりなおして せいかい", round.came_back_right);
  int row = 8;
  for (int d = 0; d < detour_count; ++d) {
    const detour_run& run = detours_run[static_cast<std::size_t>(d)];
    move_to(row++, 3);
    put("よりみち： %sを ", topic_name(run.skill));
    put_wide_number(run.problems);
    put("もん（１回目で せいかい ");
    put_wide_number(run.first_try);
    put("もん）");
  }
  if (detour_count > 0) ++row;
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    if (!mixed_round() && topic != round.topic) continue;
    move_to(row++, 3);
    put("%s", topic_name(topic));
    move_to(row - 1, 30);
    put_level(topic, levels.topics[static_cast<std::size_t>(t)].level);
  }
  move_to(row + 1, 3);
  put("この ラウンドの コード： %s", round_code);
  move_to(row + 3, 3);
  if (practice.codes_on_page) {
    put("先生へ： 同じ 問題から 始めるには、画面の 下の 「コード」で");
    move_to(row + 4, 3);
    if (mixed_round()) {
      put("　この コードを 入れます。");
    } else {
      put("　この コードと レベル ");
      put_wide_number(round_start_level);
      put("を 入れます。");
    }
  } else {
    // The command on a row of its own: it fits for every code.
    put("先生へ： 同じ 問題から 始めるには");
    move_to(row + 4, 5);
    if (mixed_round()) {
      put("sansu --practice --seed %s", round_code);
    } else {
      put("sansu --practice --level %d --seed %s", round_start_level, round_code);
    }
    // The working written as in the round.
    if (writing != working_answer) put(writing == working_all ? " --steps=all" : " --steps");
  }
}

// The code of the next round: the host's for the first, else a fresh one.
void choose_code() {
  if (!first_round_done && practice.first_code[0] != '\0') {
    std::memcpy(round_code, practice.first_code, sizeof round_code);
  } else {
    make_code(host_entropy(), round_code);
  }
  first_round_done = true;
}

// A round of ten; false when the pupil pressed Escape in it.
bool run_round(bool mixed, practice_topic topic) {
  choose_code();
  round_start_level = levels.topics[topic].level;
  round_start(round, mixed, topic, round_code);
  detours = {};
  detour_due = false;
  in_detour = false;
  detour_count = 0;
  practice_problem problem;
  while (round_next(round, levels, problem)) {
    // The generator makes only problems whose working fits the screen; one
    // that did not would end the round here rather than come back for ever.
    if (!work_out_problem(problem, problem_working)) break;
    if (!run_problem(round, problem)) return false;
    if (detour_due && !run_detour(round)) return false;
  }
  show_summary();
  return wait_to_go_on("れんしゅうの メニューへ： どれかの キー");
}

// ---- The practice menu ----

// The practice menu's numbered choices: the topics from 1, mixed review
// after them, then the pupil's own record and another pupil. Their keys
// are 1 to 9, then the letters from A (either case) for a choice past 9.
constexpr int record_choice = topic_choice_count;
constexpr int pupil_choice = record_choice + 1;
constexpr int numbered_choice_count = pupil_choice + 1;
constexpr int digit_choices = 9;
constexpr int choice_key(int choice) {
  return choice < digit_choices ? '1' + choice : 'a' + (choice - digit_choices);
}
// A choice's key as the menu shows it, full-width.
constexpr std::string_view wide_letters = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲ";
void put_choice_key(int choice) {
  if (choice < digit_choices) {
    put_wide_number(choice + 1);
  } else {
    put_text(wide_letters.data() + 2 * (choice - digit_choices), 2);
  }
}
// The numbered choice of a key; -1 for none.
int choice_of_key(int key) {
  if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
  for (int choice = 0; choice < numbered_choice_count; ++choice) {
    if (key == choice_key(choice)) return choice;
  }
  return -1;
}
constexpr int level_key = '0';
// The teacher's setting, on a letter a pupil does not press by chance.
constexpr int improper_key = 's';
constexpr int improper_key_upper = 'S';
// How the working is written: the answer alone, step by step, every step.
constexpr int writing_key = 't';
constexpr int writing_key_upper = 'T';
// The letters of the numbered choices stop short of S, and of a letter
// the menu has no full-width form of.
static_assert(numbered_choice_count - digit_choices <= improper_key - 'a' &&
              numbered_choice_count - digit_choices <= static_cast<int>(wide_letters.size() / 2));

// The menu's rows: the title and a blank, a row for each numbered choice
// and a blank after them, the level, the two settings, a blank, the
// keys' line and the "＞"; each topic's level in a column after the
// longest name.
constexpr int menu_rows = 2 + numbered_choice_count + 1 + 3 + 1 + 2;
// Above the notice that the record could not be written.
static_assert(menu_rows < notice_row, "the practice menu runs into its notice row");
constexpr int level_column = 24;
constexpr bool names_fit() {
  for (const topic_row& row : topic_table) {
    // " １）" takes five columns; a name's bytes are its columns.
    if (5 + static_cast<int>(row.words.name.size()) >= level_column) return false;
  }
  return true;
}
static_assert(names_fit(), "a topic's name runs into the level on the practice menu");

// The levels the next round is played at.
void choose_levels() {
  if (start_choice == 0) {
    levels = practice.own_levels;
  } else {
    levels_start(levels, start_choice);
  }
}

void show_practice_menu() {
  clear_screen();
  char name[pupil_name_bytes];
  practising_name(name);
  put(name[0] == '\0' ? "れんしゅう\n\n" : "れんしゅう　%s\n\n", name);
  for (int choice = 0; choice < numbered_choice_count; ++choice) {
    put(" ");
    put_choice_key(choice);
    if (choice < practice_topic_count) {
      const auto topic = static_cast<practice_topic>(choice);
      put("）%s", topic_name(topic));
      move_to(cursor_row(), level_column);
      put_level(topic, levels.topics[topic].level);
      put("\n");
    } else if (choice == mixed_choice) {
      put("）%s\n", mixed_review.name.data());
    } else if (choice == record_choice) {
      put("）きろく\n");
    } else {
      put("）ほかの 人に かわる\n\n");
    }
  }
  put(" ０）レベルを かえる（いま： ");
  if (start_choice == 0) {
    put("つづきから）\n");
  } else {
    put("レベル ");
    put_wide_number(start_choice);
    put("）\n");
  }
  put(" Ｓ）分母が 同じ ときの 仮分数の こたえ： %s\n",
      practice.own_improper_allowed ? "そのままで よい" : "帯分数に なおす");
  put(" Ｔ）書くもの： %s\n\n", writing == working_answer  ? "こたえだけ"
                               : writing == working_steps ? "とちゅうの 式も"
                                                          : "とちゅうの 式を ぜんぶ");
  put(" えらぶ キーを おしましょう。　Esc： おわる\n");
  put("＞");
}

}  // namespace

void run_practice() {
  start_choice = practice.start_level;
  read_own_levels();
  writing = practice.working_given ? practice.start_working : practice.own_working;
  choose_levels();
  bool setting_unwritten = false;
  for (;;) {
    show_practice_menu();
    if (setting_unwritten) tell_record_failure();
    setting_unwritten = false;
    const int key = read_key();
    if (key == escape_key) return;
    if (key == level_key) {
      start_choice = start_choice >= most_levels() ? 0 : start_choice + 1;
      choose_levels();
      continue;
    }
    if (key == writing_key || key == writing_key_upper) {
      // The next way of writing the working, kept in the record.
      writing = static_cast<working_choice>((writing + 1) % working_choice_count);
      practice.own_working = writing;
      setting_unwritten = !append_setting_record(working_setting, working_choice_word(writing));
      continue;
    }
    if (key == improper_key || key == improper_key_upper) {
      practice.own_improper_allowed = !practice.own_improper_allowed;
      setting_unwritten = !append_setting_record(improper_setting, practice.own_improper_allowed ? "on" : "off");
      continue;
    }
    const int choice = choice_of_key(key);
    if (choice >= 0 && choice < practice_topic_count) {
      run_round(false, static_cast<practice_topic>(choice));
    } else if (choice == mixed_choice) {
      run_round(true, topic_lcm);
    } else if (choice == record_choice) {
      show_own_progress();
    } else if (choice == pupil_choice && choose_pupil()) {
      // Another pupil: their own levels and settings, from their record.
      read_own_levels();
      if (!practice.working_given) writing = practice.own_working;
      choose_levels();
    }
  }
}

void run_practice_program() {
  // A fresh console, entry line and number slots, as the menu of seven starts.
  console_start();
  entry_reset();
  figures_reset();
  record_failure_told = false;
  first_round_done = false;
  if (choose_first_pupil()) run_practice();
  end_program(0);
}

}  // namespace sansu
