#include "practice/written_working.h"

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/geometry.h"
#include "console/host.h"
#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/working.h"
#include "menu/exercises.h"
#include "practice/answers.h"
#include "practice/line_text.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/step_progress.h"
#include "practice/steps.h"
#include "practice/typed_answer.h"
#include "whole/lcm.h"

namespace sansu {

namespace {

// The rows above the working: what to do; a step's verdict, and below it
// what the step does (after a miss) or the hint; a line that is no step,
// and how a step is written. The keys stand on the prompt's row, behind
// where the closing "＞" comes.
constexpr int what_row = 2;
constexpr int verdict_line_row = 3;
constexpr int detail_row = 4;
constexpr int help_row = 5;
constexpr int keys_column = 5;
// The working's rows: from the problem's band to the last band above the
// notice.
constexpr int last_working_row = notice_row - 1;

// The figures of the pupil's way through the working, the problem's
// shown ones first: each drawn at its band after a "＝".
struct shown_figure {
  figure_numbers figure;
  step_tag tag;
};

struct written_state {
  practice_problem problem;
  working problem_working;   // the problem's own, for its place and its drawing
  std::array<shown_figure, 2 * step_capacity> figures;
  int count;
  int first_drawn;  // the figures before it are scrolled away
};

written_state state;

bool minus_of(const practice_problem& p) { return worked_by(p.topic, exercise_id_subtract); }

// A row's text from its first column, the rest of the row blanked; the
// cursor goes back where it was.
void put_row(int row, const char* text) {
  const int x = cursor_column();
  const int y = cursor_row();
  move_to(row, 1);
  put("%s", text);
  put_blanks(screen_columns - cursor_column());
  move_to(y, x);
}

// ---- Where the figures stand ----

// The bands a topic's steps stand on: after the problem's "＝" on its own
// band, then on each band below (the exercise's places); for 通分 the
// least common multiple's sentence on the band below the problem, the two
// fractions on the band below that.
int band_count(practice_topic topic) {
  const int first = state.problem_working.rows[0];
  const int bands = (last_working_row - 3 - first) / band_rows + 1;
  return worked_by(topic, exercise_id_common_denominator) ? 2 : bands;
}

// The origin of the figure on band `band` (1 the first after the problem).
void band_place(practice_topic topic, int band, std::int16_t& col, std::int16_t& row) {
  const std::int16_t first_row = state.problem_working.rows[0];
  if (worked_by(topic, exercise_id_common_denominator)) {
    col = state.problem_working.cols[0];
    row = static_cast<std::int16_t>(first_row + band * band_rows);
    return;
  }
  col = working_figure_col;
  row = static_cast<std::int16_t>(first_row + (band - 1) * band_rows);
}

// 「６と ４の 最小公倍数」 on the middle row of the band, or 「の 公倍数」
// for a common multiple the pupil chose that is not the least, and the
// origin of the number after its "＝", one blank behind.
void put_lcm_sentence(std::int16_t row, bool least, std::int16_t& col) {
  const figure_numbers& f = state.problem_working.figures[0];
  move_to(row + middle_row, 3);
  put_wide_number(static_cast<std::int32_t>(f.first.denominator));
  put("と ");
  put_wide_number(static_cast<std::int32_t>(f.second.denominator));
  put(least ? "の 最小公倍数" : "の 公倍数　　");
  col = static_cast<std::int16_t>(cursor_column() + 2);
}

std::int64_t lcm_of(std::int64_t x, std::int64_t y) {
  return lcm(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

// The band's rows blanked from the column of its "＝" on.
void clear_band(std::int16_t col, std::int16_t row) {
  for (int r = 1; r <= 3; ++r) {
    move_to(row + r, col - 1);
    put_blanks(screen_columns - col + 2);
  }
}

// A figure of the way drawn on its band after its "＝"; the figure's place
// for the next one when `figure` is null.
void draw_on_band(int band, const shown_figure* shown, std::int16_t& col, std::int16_t& row) {
  const practice_topic topic = state.problem.topic;
  band_place(topic, band, col, row);
  const bool lcm = worked_by(topic, exercise_id_common_denominator) && band == 1;
  if (lcm) {
    const figure_numbers& f = state.problem_working.figures[0];
    const std::int64_t least = lcm_of(f.first.denominator, f.second.denominator);
    put_lcm_sentence(row, shown == nullptr || shown->figure.first.whole == least, col);
  }
  if (shown == nullptr) return;
  clear_band(col, row);
  origin_row = row;
  equals_step(static_cast<std::int16_t>(col - 2));
  draw_figure(shown->figure, minus_of(state.problem));
  if (worked_by(topic, exercise_id_common_denominator) && !lcm) write_and("");
}

// The problem and the figures of the way from first_drawn on.
void draw_working() {
  for (int r = state.problem_working.rows[0] + 1; r <= last_working_row; ++r) {
    move_to(r, 1);
    put_blanks(screen_columns);
  }
  draw_exercise_problem(topic_table[state.problem.topic].exercise, state.problem_working);
  std::int16_t col = 0;
  std::int16_t row = 0;
  for (int i = state.first_drawn; i < state.count; ++i) {
    draw_on_band(i - state.first_drawn + 1, &state.figures[static_cast<std::size_t>(i)], col, row);
  }
}

// The band the next figure goes on; the working scrolled first when the
// bands are full, the last figure then on the first band.
int next_band() {
  const practice_topic topic = state.problem.topic;
  int band = state.count - state.first_drawn + 1;
  if (band > band_count(topic) && state.count > 0) {
    state.first_drawn = state.count - 1;
    draw_working();
    band = 2;
  }
  return band;
}

void add_figure_of_way(const figure_numbers& figure, step_tag tag) {
  if (state.count == static_cast<int>(state.figures.size())) {
    // The way is longer than its table: the oldest drawn figure goes.
    for (int i = 1; i < state.count; ++i) state.figures[static_cast<std::size_t>(i - 1)] = state.figures[static_cast<std::size_t>(i)];
    --state.count;
    if (state.first_drawn > 0) --state.first_drawn;
  }
  state.figures[static_cast<std::size_t>(state.count++)] = {figure, tag};
}

// ---- What the pupil reads ----

void say_what_to_do() {
  put_row(what_row, "＝の あとに、つぎの 式を 書きましょう。");
  const int x = cursor_column();
  const int y = cursor_row();
  move_to(prompt_row, keys_column);
  put("Enter： 書く　　？： ヒント　　Esc： れんしゅうの メニューへ");
  move_to(y, x);
}

void say(int row, const char* cp932) { put_row(row, cp932); }

// Where the typed step goes, and the figure it is drawn as while typed.
void place_step(step_tag next, std::int16_t col, std::int16_t row) {
  const practice_topic topic = state.problem.topic;
  if (next == tag_lcm) {
    place_answer(form_whole, row, col);
  } else if (worked_by(topic, exercise_id_common_denominator)) {
    place_answer(form_two_fractions, row, col);
  } else if (next == tag_common || next == tag_borrow) {
    place_step_pair(minus_of(state.problem), row, col);
  } else {
    place_answer(form_number, row, col);
  }
  set_answer_help_row(help_row);
  show_how_to_answer();
}

}  // namespace

bool writes_steps(const practice_problem& problem, working_choice choice) {
  if (choice == working_answer || !topic_has_steps(problem.topic)) return false;
  step_working steps;
  return work_out_steps(problem, steps) && steps.count > 1;
}

written_result run_written_problem(const practice_problem& p, int written, bool came_back) {
  written_result result{};
  result.outcome = outcome_first_try;
  state = {};
  state.problem = p;
  step_working steps;
  if (!work_out_problem(p, state.problem_working) || !work_out_steps(p, steps)) {
    result.left = false;
    return result;
  }
  written_start(result.steps, p);
  const int shown = steps.count - written;
  step_path path;
  path_after(steps, shown, path);
  for (int i = 0; i < shown; ++i) {
    add_figure_of_way(steps.figures[static_cast<std::size_t>(i)], steps.tags[static_cast<std::size_t>(i)]);
  }
  for (int r = 2; r <= screen_rows; ++r) {
    move_to(r, 1);
    put_blanks(screen_columns);
  }
  say_what_to_do();
  draw_working();

  bool any_later = false;
  bool any_shown = false;
  for (;;) {
    step_working rest;
    if (!work_out_rest(p, path, rest) || rest.count == 0) break;
    const step_tag next = rest.tags[0];
    const int band = next_band();
    std::int16_t col = 0;
    std::int16_t row = 0;
    draw_on_band(band, nullptr, col, row);
    place_step(next, col, row);
    bool hint = false;
    answer_start start = start_empty;
    int tries = 0;
    for (;;) {
      const std::uint32_t started = host_milliseconds();
      const answer_end end = read_answer(start, true);
      result.milliseconds += host_milliseconds() - started;
      if (end == answer_left) {
        result.left = true;
        return result;
      }
      char line[line_capacity];
      if (end == answer_hint) {
        hint = true;
        step_hint_line(p, path, next, line);
        say(verdict_line_row, "ヒント");
        say(detail_row, line);
        start = start_mended;
        continue;
      }
      const std::string_view typed = typed_line();
      practice_answer answer;
      if (!parse_step(typed, answer) || !step_shape_fits(p.topic, next, answer)) {
        show_not_an_answer();
        start = start_mended;
        continue;
      }
      say(help_row, "");
      const step_verdict verdict = check_step(p, path, answer);
      if (verdict.kind == step_unfit) {
        say(help_row, "数が 大きすぎて、ここには 書けません。");
        start = start_mended;
        continue;
      }
      ++tries;
      const bool second_try = tries == 2;
      record_answer_text(typed.data(), result.last_typed);
      if (!append_step_record(p, typed.data(), verdict, second_try, hint, came_back, host_milliseconds() - started)) {
        result.record_failed = true;
      }
      const bool accepted = verdict.kind == step_right || verdict.kind == step_other;
      written_try(result.steps, next, accepted, second_try, hint);
      step_verdict_line(p, path, answer, verdict, line);
      if (accepted) {
        if (second_try || hint) any_later = true;
        say(verdict_line_row, line);
        say(detail_row, "");
        path = verdict.path;
        const figure_numbers figure = next == tag_lcm ? figure_numbers{figure_whole, {path.common, 1, 0}, {}}
                                                      : typed_figure(answer);
        add_figure_of_way(figure, next);
        draw_on_band(band, &state.figures[static_cast<std::size_t>(state.count - 1)], col, row);
        break;
      }
      result.missed[next] = true;
      say(verdict_line_row, line);
      if (!second_try) mark_answer();
      if (!second_try) {
        char should[line_capacity];
        step_should_line(path, next, should);
        say(detail_row, should);
        start = start_retyped;
        continue;
      }
      // Missed twice: the step as the textbook writes it, and on.
      any_shown = true;
      say(detail_row, "この 式に なります。よく 見て、つぎへ すすもう。");
      path = textbook_step(rest, path);
      add_figure_of_way(rest.figures[0], next);
      draw_on_band(band, &state.figures[static_cast<std::size_t>(state.count - 1)], col, row);
      break;
    }
  }
  result.outcome = any_shown ? outcome_wrong : any_later ? outcome_second_try : outcome_first_try;
  // The way's end is the answer as its checker reads it: the two fractions
  // of 通分 over a common denominator that is not the least are right, but
  // not the answer the topic asks at the first try.
  practice_answer end;
  if (result.outcome == outcome_first_try && parse_step(result.last_typed, end) &&
      answer_fits_topic(p.topic, end) && check_answer(p, end).kind != verdict_right) {
    result.outcome = outcome_second_try;
  }
  say(detail_row, "");
  switch (result.outcome) {
    case outcome_first_try: say(verdict_line_row, "せいかい！ とちゅうの 式も ぜんぶ 書けました。"); break;
    case outcome_second_try: say(verdict_line_row, "できました！ さいごまで 書けました。"); break;
    case outcome_wrong:
      say(verdict_line_row, came_back ? "さいごまで 書けました。"
                                      : "さいごまで 書けました。この もんだいは あとで もう一度 出ます。");
      break;
  }
  for (int r = what_row; r <= help_row + 2; ++r) {
    if (r != verdict_line_row) put_row(r, "");
  }
  move_to(prompt_row, 1);
  put_blanks(screen_columns);
  return result;
}

}  // namespace sansu
