// The tally of the answers read: sorted by pupil and time, an answer read
// twice kept once, each pupil's levels counted again as practice counted
// them, and the class's weeks and misses.
#include <algorithm>
#include <cstdint>

#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "report/report_tables.h"

namespace sansu {

namespace {

bool earlier(const report_entry& x, const report_entry& y) {
  if (x.pupil != y.pupil) return x.pupil < y.pupil;
  if (x.time != y.time) return x.time < y.time;
  return x.hash < y.hash;
}

bool same_answer(const report_entry& x, const report_entry& y) {
  return x.pupil == y.pupil && x.time == y.time && x.hash == y.hash;
}

// A problem ended with this answer: right, right at the second try, or
// wrong; a near answer is followed by one more try.
bool ends_problem(const report_entry& e) { return entry_kind(e) != kind_near; }
// A new problem ended: not one that came back.
bool ends_new_problem(const report_entry& e) { return ends_problem(e) && !entry_came_back(e); }

// The rounds of a pupil's answers in time order: a round is up to
// round_problems new problems, with the missed ones that come back; a pause
// of more than round_pause_seconds ends it early.
struct round_counter {
  std::uint32_t last_time;
  std::int32_t new_ended;
  bool open;
};

// True when the answer starts a round.
bool starts_round(round_counter& r, const report_entry& e) {
  const bool starts = !r.open || e.time - r.last_time > round_pause_seconds ||
                      (r.new_ended >= round_problems && !entry_came_back(e));
  if (starts) {
    r.open = true;
    r.new_ended = 0;
  }
  r.last_time = e.time;
  if (ends_new_problem(e)) ++r.new_ended;
  return starts;
}

// The charted week of a time, or -1 before the first.
int chart_week(std::uint32_t time) {
  const std::int32_t week = week_of_day(day_of(time)) - report.tally.first_week;
  return week >= 0 && week < report.tally.weeks ? week : -1;
}

void tally_pupil(report_pupil& p) {
  levels_start(p.levels, 1);
  p.topics = {};
  p.answers = 0;
  p.rounds = 0;
  p.days_recent = 0;
  const std::uint32_t recent_from =
      report.tally.last_time >= recent_days * 86400u
          ? (report.tally.last_time / 86400u - (recent_days - 1)) * 86400u
          : 0;
  std::int32_t recent_misses[practice_topic_count][report_step_count] = {};
  std::int32_t all_misses[practice_topic_count][report_step_count] = {};
  std::int32_t last_day = -1;
  bool practised[practice_topic_count] = {};
  round_counter rounds{0, 0, false};
  for (std::int32_t i = p.first; i < p.last; ++i) {
    const report_entry& e = report.entries[i];
    const practice_topic topic = entry_topic(e);
    pupil_topic& t = p.topics[topic];
    const bool recent = e.time >= recent_from;
    const report_step missed = entry_step(e);
    if (entry_is_step(e)) {
      // A step written: a miss at its step, no answer.
      if (missed == report_step_none) continue;
      ++report.tally.misses[topic][missed];
      ++all_misses[topic][missed];
      if (recent) ++recent_misses[topic][missed];
      continue;
    }
    ++p.answers;
    if (!practised[topic]) {
      practised[topic] = true;
      t.level_at_start = entry_level(e);
      ++report.tally.topic_pupils[topic];
    }
    ++report.tally.topic_answers[topic];
    if (starts_round(rounds, e)) {
      ++p.rounds;
      const int week = chart_week(e.time);
      if (week >= 0) ++report.tally.week[week].rounds;
    }
    if (recent && day_of(e.time) != last_day) {
      last_day = day_of(e.time);
      ++p.days_recent;
    }
    const report_kind kind = entry_kind(e);
    if ((kind == kind_near || kind == kind_wrong) && missed != report_step_none) {
      ++report.tally.misses[topic][missed];
      ++all_misses[topic][missed];
      if (recent) ++recent_misses[topic][missed];
    }
    if (!ends_problem(e)) continue;
    practice_problem problem{};
    problem.topic = topic;
    problem.level = static_cast<std::int8_t>(entry_level(e));
    const problem_outcome outcome = kind == kind_right          ? outcome_first_try
                                    : kind == kind_right_second ? outcome_second_try
                                                                : outcome_wrong;
    count_outcome_into(p.levels, problem, entry_came_back(e), outcome);
    if (entry_came_back(e)) continue;
    const bool first_try = kind == kind_right;
    ++t.ended;
    t.first_try += first_try ? 1 : 0;
    if (recent) {
      ++t.recent_ended;
      t.recent_first_try += first_try ? 1 : 0;
    }
    const int week = chart_week(e.time);
    if (week >= 0) {
      ++report.tally.week[week].ended;
      report.tally.week[week].first_try += first_try ? 1 : 0;
    }
  }
  // The step to work on: the one missed most lately, else ever.
  p.work_count = 0;
  for (int pass = 0; pass < 2 && p.work_count == 0; ++pass) {
    const auto& misses = pass == 0 ? recent_misses : all_misses;
    for (int t = 0; t < practice_topic_count; ++t) {
      for (int s = report_step_none + 1; s < report_step_count; ++s) {
        if (misses[t][s] > p.work_count) {
          p.work_count = misses[t][s];
          p.work_topic = static_cast<practice_topic>(t);
          p.work_step = static_cast<report_step>(s);
        }
      }
    }
  }
}

}  // namespace

void civil_date(std::int32_t day, std::int32_t& year, std::int32_t& month, std::int32_t& date) {
  const std::int32_t z = day + 730425;  // days from 0000-03-01
  const std::int32_t era = z / 146097;
  const std::int32_t doe = z - era * 146097;
  const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int32_t mp = (5 * doy + 2) / 153;
  date = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

void report_tally() {
  report.tally = class_tally{};
  if (!std::is_sorted(report.entries, report.entries + report.entry_count, earlier)) {
    std::sort(report.entries, report.entries + report.entry_count, earlier);
  }
  std::int32_t kept = 0;
  for (std::int32_t i = 0; i < report.entry_count; ++i) {
    if (kept > 0 && same_answer(report.entries[kept - 1], report.entries[i])) continue;
    report.entries[kept++] = report.entries[i];
  }
  report.tally.duplicates = report.entry_count - kept;
  report.entry_count = kept;
  report.tally.answers = 0;
  for (std::int32_t i = 0; i < kept; ++i) report.tally.answers += entry_is_step(report.entries[i]) ? 0 : 1;
  if (kept == 0) return;
  report.tally.first_time = report.entries[0].time;
  report.tally.last_time = report.entries[0].time;
  for (std::int32_t i = 0; i < kept; ++i) {
    report.tally.first_time = std::min(report.tally.first_time, report.entries[i].time);
    report.tally.last_time = std::max(report.tally.last_time, report.entries[i].time);
  }
  const std::int32_t first_week = week_of_day(day_of(report.tally.first_time));
  const std::int32_t last_week = week_of_day(day_of(report.tally.last_time));
  report.tally.first_week = std::max(first_week, last_week - (report_most_weeks - 1));
  report.tally.weeks = last_week - report.tally.first_week + 1;
  report.tally.weeks_left_out = report.tally.first_week - first_week;
  // Each pupil's answers lie together, oldest first.
  std::int32_t i = 0;
  for (std::int32_t p = 0; p < report.pupil_count; ++p) {
    report.pupils[p].first = i;
    while (i < kept && report.entries[i].pupil == p) ++i;
    report.pupils[p].last = i;
    tally_pupil(report.pupils[p]);
  }
}

void pupil_weeks(const report_pupil& p, week_tally (&weeks)[report_most_weeks]) {
  for (auto& w : weeks) w = {};
  round_counter rounds{0, 0, false};
  for (std::int32_t i = p.first; i < p.last; ++i) {
    const report_entry& e = report.entries[i];
    if (entry_is_step(e)) continue;
    const bool starts = starts_round(rounds, e);
    const int week = chart_week(e.time);
    if (week < 0) continue;
    weeks[week].rounds += starts ? 1 : 0;
    if (!ends_new_problem(e)) continue;
    ++weeks[week].ended;
    weeks[week].first_try += entry_kind(e) == kind_right ? 1 : 0;
  }
}

}  // namespace sansu
