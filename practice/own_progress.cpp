#include "practice/own_progress.h"

#include <cstdint>

#include "console/console.h"
#include "console/host.h"
#include "figures/figures.h"
#include "practice/practice.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "practice/pupils.h"
#include "practice/topics.h"

namespace sansu {

namespace {

// The problems and the days looked back on.
constexpr int recent_problems = 20;
constexpr int recent_days = 28;

struct topic_record {
  bool practised;
  std::uint32_t first_tries;  // the last new problems, newest in bit 0: 1 right at the first try
  int problems;               // how many of those bits count, up to recent_problems
  std::uint32_t days;         // the days practised, today in bit 0
};

// Columns of the screen's three parts.
constexpr int name_column = 2;
constexpr int level_column = 17;
constexpr int first_try_column = 36;
constexpr int days_column = 60;
constexpr int first_row = 6;

int bits_set(std::uint32_t bits) {
  int n = 0;
  for (; bits != 0; bits &= bits - 1) ++n;
  return n;
}

// A bar of `filled` segments, then small dots for the rest of `of`: the
// segments as the fraction bars are drawn, so that every terminal draws
// them one column each.
void bar(int filled, int of) {
  draw_bars("", filled, "", 0, "");
  for (int i = filled; i < of; ++i) put("･");
}

void read_own_record(topic_record (&topics)[practice_topic_count]) {
  for (auto& t : topics) t = {};
  host_date_time now;
  host_local_time(now);
  const std::int32_t today = record_day(now);
  char line[256];
  record_answer a;
  host_record_rewind();
  while (host_record_next_line(line, sizeof line)) {
    if (read_record_line(line, a) != record_line_fine) continue;
    topic_record& t = topics[a.topic];
    t.practised = true;
    const std::int32_t ago = today - record_day(a.time);
    if (ago >= 0 && ago < recent_days) t.days |= 1u << ago;
    // A problem ends with its answer's line; a step written is none.
    if (a.kind == verdict_near || a.came_back || a.step_line) continue;
    const bool first_try = a.kind == verdict_right && !a.second_try;
    t.first_tries = ((t.first_tries << 1) | (first_try ? 1u : 0u)) & ((1u << recent_problems) - 1);
    if (t.problems < recent_problems) ++t.problems;
  }
}

}  // namespace

void show_own_progress() {
  topic_record topics[practice_topic_count];
  read_own_record(topics);
  clear_screen();
  char name[pupil_name_bytes];
  practising_name(name);
  put("きろく　%s", name);
  move_to(3, level_column);
  put("レベル");
  move_to(3, first_try_column);
  put("１回目で せいかい");
  move_to(4, first_try_column);
  put("（さいきんの ２０もん）");
  move_to(3, days_column);
  put("れんしゅうした 日");
  move_to(4, days_column);
  put("（さいきん ４週間）");
  for (int i = 0; i < practice_topic_count; ++i) {
    const auto topic = static_cast<practice_topic>(i);
    const topic_record& t = topics[i];
    const int row = first_row + 2 * i;
    move_to(row, name_column);
    put("%s", topic_table[topic].words.name.data());
    move_to(row, level_column);
    if (!t.practised) {
      put("まだ れんしゅう して いません");
      continue;
    }
    const int level = practice.own_levels.topics[topic].level;
    put_wide_number(level);
    put("／");
    put_wide_number(topic_levels(topic));
    move_to(row, level_column + 7);
    // Two segments a level where the bar fits before the first tries, else one.
    const int room = first_try_column - (level_column + 7) - 1;
    const int each = 2 * topic_levels(topic) <= room ? 2 : 1;
    bar(each * level, each * topic_levels(topic));
    move_to(row, first_try_column);
    const int right = bits_set(t.first_tries & ((1u << t.problems) - 1));
    put_wide_number(right);
    put("／");
    put_wide_number(t.problems);
    move_to(row, first_try_column + 11);
    bar((right + 1) / 2, (t.problems + 1) / 2);
    move_to(row, days_column);
    const int days = bits_set(t.days);
    put_wide_number(days);
    put("日");
    move_to(row, days_column + 7);
    bar((days + 1) / 2, recent_days / 2);
  }
  move_to(20, 1);
  put("せんが ながいほど、たくさん できて います。");
  move_to(22, 1);
  put("なにか キーを おすと、れんしゅうの メニューに もどります。");
  move_to(24, 1);
  put("＞");
  read_key();
}

}  // namespace sansu
