// What the practice program tests share: the round as the program plays
// it, followed answer by answer on the engine, and the answers to its
// problems worked out with plain exact arithmetic written for the tests;
// practice run on the memory host and its screen read back.
#pragma once

#include <cstdlib>
#include <cstring>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "practice/answers.h"
#include "practice/practice.h"
#include "practice/problems.h"
#include "practice/progress.h"
#include "tests/harness.h"
#include "tests/practice_menu.h"

namespace practice_play {

using sansu_test::cells_text;
using sansu_test::row_text;
using sansu_test::screen_dump;


inline constexpr const char* code = "abc";

// The round as the program plays it, followed answer by answer.
struct round_follower {
  sansu::round_state round;
  sansu::practice_levels levels;
  sansu::practice_problem problem;
};

inline void follow_start(round_follower& f, sansu::practice_topic topic, int level) {
  sansu::levels_start(f.levels, level);
  sansu::round_start(f.round, false, topic, code);
  ASSERT_TRUE(sansu::round_next(f.round, f.levels, f.problem));
}

// True when the answer was near at the first try: one more try follows.
inline bool follow_answer(round_follower& f, const std::string& typed) {
  sansu::practice_answer answer;
  EXPECT_TRUE(sansu::parse_answer(typed, answer)) << typed;
  const auto effect = sansu::round_answer(f.round, f.levels, sansu::check_answer(f.problem, answer));
  if (effect.over) sansu::round_next(f.round, f.levels, f.problem);
  return effect.try_again;
}

// ---- Exact arithmetic, written for the tests ----

struct fraction {
  long long numerator;
  long long denominator;
};

inline fraction lowest(fraction f) {
  const long long g = std::gcd(f.numerator, f.denominator);
  return {f.numerator / g, f.denominator / g};
}

// An operand of the problem: its whole part, denominator and numerator.
inline fraction operand(const sansu::practice_problem& p, int first) {
  const long long whole = p.numbers[first];
  const long long denominator = p.numbers[first + 1];
  const long long numerator = p.numbers[first + 2];
  if (numerator == 0) return {whole, 1};
  return {whole * denominator + numerator, denominator};
}

inline fraction value_of(const sansu::practice_problem& p) {
  const fraction x = operand(p, 0);
  const fraction y = operand(p, 3);
  const long long sign = p.topic == sansu::topic_subtract ? -1 : 1;
  return lowest({x.numerator * y.denominator + sign * y.numerator * x.denominator,
                 x.denominator * y.denominator});
}

// A value in lowest terms as a pupil writes it: "3", "5/6", "1 1/4".
inline std::string written(fraction f) {
  f = lowest(f);
  const long long whole = f.numerator / f.denominator;
  const long long rest = f.numerator % f.denominator;
  if (rest == 0) return std::to_string(whole);
  const std::string part = std::to_string(rest) + "/" + std::to_string(f.denominator);
  return whole == 0 ? part : std::to_string(whole) + " " + part;
}

// The right answer to a problem of any topic.
inline std::string right_answer(const sansu::practice_problem& p) {
  const long long a = p.numbers[0];
  const long long b = p.numbers[1];
  switch (p.topic) {
    case sansu::topic_lcm: return std::to_string(std::lcm(a, b));
    case sansu::topic_gcd: return std::to_string(std::gcd(a, b));
    case sansu::topic_reduce: return written({p.numbers[1], p.numbers[0]});
    case sansu::topic_common: {
      const long long l = std::lcm(a, static_cast<long long>(p.numbers[2]));
      return std::to_string(l / a * p.numbers[1]) + "/" + std::to_string(l) + " " +
             std::to_string(l / p.numbers[2] * p.numbers[3]) + "/" + std::to_string(l);
    }
    case sansu::topic_add:
    case sansu::topic_subtract: return written(value_of(p));
  }
  return "";
}

// A number in full-width digits, as the figures show it.
inline std::string wide(long long value) {
  static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string text;
  for (char c : std::to_string(value)) text += digits[c - '0'];
  return text;
}

// The right value of a sum or difference, not in lowest terms: its
// numerator and denominator doubled.
inline std::string doubled_answer(const sansu::practice_problem& p) {
  const fraction v = value_of(p);
  return std::to_string(2 * v.numerator) + "/" + std::to_string(2 * v.denominator);
}

// The same as the verdicts write it, in full-width digits.
inline std::string doubled_part(const sansu::practice_problem& p) {
  const fraction v = value_of(p);
  return wide(2 * v.numerator) + "／" + wide(2 * v.denominator);
}

// ---- Running the program ----

inline void fresh_run_state(int level) {
  sansu::memory_practice_reset();
  sansu::practice.start_level = level;
  std::strcpy(sansu::practice.first_code, code);
  sansu::practice.working_given = false;
}

// Runs practice on the keys; true when it ended by itself (Escape at the
// practice menu), false when the keys ran out on the screen as it stands.
inline bool run_practice(const std::string& keys) {
  return sansu::memory_run(sansu::run_practice_program, keys.data(), keys.size());
}

inline const sansu::screen_state& screen() { return sansu::screen; }

inline bool screen_has(const std::string& text) {
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    if (row_text(screen(), row).find(text) != std::string::npos) return true;
  }
  return false;
}

inline int row_of(const std::string& text) {
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    if (row_text(screen(), row).find(text) != std::string::npos) return row;
  }
  return 0;
}

inline std::vector<std::string> record_lines() {
  std::vector<std::string> lines;
  std::istringstream in(std::string(sansu::memory.record, sansu::memory.record_length));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// The menu keys of the topics the tests play most.
inline const char lcm_key = practice_menu::topic_key(sansu::topic_lcm);
inline const char gcd_key = practice_menu::topic_key(sansu::topic_gcd);
inline const char common_key = practice_menu::topic_key(sansu::topic_common);
inline const char add_key = practice_menu::topic_key(sansu::topic_add);
inline const char subtract_key = practice_menu::topic_key(sansu::topic_subtract);

// The keys of a 最大公約数 round at level 1 answered right four times from
// its first problem on: enough to move the topic up a level. `f` follows
// the round to its fifth problem.
inline std::string four_right_gcd_answers(round_follower& f) {
  follow_start(f, sansu::topic_gcd, 1);
  std::string keys(1, gcd_key);
  for (int i = 0; i < 4; ++i) {
    const std::string answer = right_answer(f.problem);
    keys += answer + "\n\r";
    follow_answer(f, answer);
  }
  return keys;
}

inline std::string four_right_gcd_answers() {
  round_follower f;
  return four_right_gcd_answers(f);
}

// A screen as the docs' captures hold it: its rows, the blank ones at the
// end left out but one.
inline std::string capture_text(const sansu::screen_state& shown) {
  std::string text;
  for (int row = 1; row <= sansu::screen_rows; ++row) text += row_text(shown, row) + "\n";
  while (text.size() > 1 && text.substr(text.size() - 2) == "\n\n") text.pop_back();
  return text;
}

// A run's transcript against its golden one: where they part, the screen
// there.
inline void expect_transcript(const std::string& output, const std::string& golden) {
  ASSERT_FALSE(golden.empty());
  if (output == golden) return;
  std::size_t at = 0;
  while (at < output.size() && at < golden.size() && output[at] == golden[at]) ++at;
  ADD_FAILURE() << "the transcript differs from byte " << at << " on; its screen there:\n"
                << screen_dump(sansu_test::screen_after(std::string_view(output).substr(0, at)));
}

}  // namespace practice_play
