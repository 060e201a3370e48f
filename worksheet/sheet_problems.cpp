// The problems of one sheet, drawn from its code by practice's generator:
// no problem twice, not even with its two numbers or fractions swapped
// where that reads the same; and every sheet of a level the same mix of
// the level's kinds of problem, so that the sheets of a class set are
// equally hard.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "practice/problems.h"
#include "practice/topics.h"
#include "whole/gcd.h"
#include "whole/lcm.h"
#include "worksheet/sheet_parts.h"
#include "worksheet/worksheet.h"

namespace sansu {

worksheet_state worksheet;

namespace {

// ---- Problems seen on the sheet ----

// A problem's numbers as they read: the two numbers of 最小公倍数 and
// 最大公約数, the fractions of 通分 and the addends of a sum in either order
// are the same problem.
std::uint64_t problem_key(const practice_problem& p) {
  std::int32_t n[6] = {p.numbers[0], p.numbers[1], p.numbers[2],
                       p.numbers[3], p.numbers[4], p.numbers[5]};
  const auto swap_runs = [&n](int first, int second, int length) {
    for (int i = 0; i < length; ++i) {
      if (n[first + i] != n[second + i]) {
        if (n[first + i] > n[second + i]) {
          for (int k = 0; k < length; ++k) std::swap(n[first + k], n[second + k]);
        }
        return;
      }
    }
  };
  switch (topic_table[p.topic].exercise) {
    case exercise_id_lcm:
    case exercise_id_gcd: swap_runs(0, 1, 1); break;
    case exercise_id_common_denominator: swap_runs(0, 2, 2); break;
    case exercise_id_add: swap_runs(0, 3, 3); break;
    case exercise_id_primes:
    case exercise_id_reduce:
    case exercise_id_subtract: break;
  }
  // splitmix64's finaliser over the topic and the numbers; never 0.
  std::uint64_t h = 0x9E3779B97F4A7C15u * (p.topic + 1u);
  for (const std::int32_t x : n) {
    h ^= static_cast<std::uint32_t>(x);
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 31;
  }
  return h | 1u;
}

void forget_seen() {
  for (std::uint64_t& key : worksheet.seen) key = 0;
}

// False when the problem was on the sheet already; else it is now.
bool first_sight(const practice_problem& p) {
  const std::uint64_t key = problem_key(p);
  for (std::size_t slot = key % seen_slots;; slot = (slot + 1) % seen_slots) {
    if (worksheet.seen[slot] == key) return false;
    if (worksheet.seen[slot] == 0) {
      worksheet.seen[slot] = key;
      return true;
    }
  }
}

// ---- Kinds of problem ----

// What makes a problem of a level harder or easier, from its numbers: the
// relation of its two numbers or denominators, a carry or a borrow, a
// reduction of the answer, whole parts; and its size (the larger number,
// the given denominator, the common denominator).
struct problem_traits {
  int kind;
  std::int32_t size;
};

int relation(std::int32_t x, std::int32_t y) {
  if (x == y) return 0;
  if (x % y == 0 || y % x == 0) return 1;
  return gcd(x, y) == 1 ? 2 : 3;
}

problem_traits traits_of(const practice_problem& p) {
  const std::int32_t* n = p.numbers;
  const exercise_id exercise = topic_table[p.topic].exercise;
  switch (exercise) {
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd: return {relation(n[0], n[1]), n[0] > n[1] ? n[0] : n[1]};
    case exercise_id_reduce: {
      const std::int32_t g = gcd(n[0], n[1]);
      bool prime = g > 1;
      for (std::int32_t d = 2; d * d <= g; ++d) prime = prime && g % d != 0;
      return {(prime ? 0 : 1) + (n[1] > n[0] ? 2 : 0), n[0]};
    }
    case exercise_id_common_denominator: return {relation(n[0], n[2]), lcm(n[0], n[2])};
    case exercise_id_add:
    case exercise_id_subtract: {
      const std::int32_t common = lcm(n[1], n[4]);
      const std::int32_t first = common / n[1] * n[2];
      const std::int32_t second = common / n[4] * n[5];
      const bool subtract = exercise == exercise_id_subtract;
      const bool over = subtract ? first < second : first + second > common;
      std::int32_t part = subtract ? (over ? first + common - second : first - second)
                                   : (over ? first + second - common : first + second);
      const bool reduces = part > 0 && gcd(part, common) > 1;
      const bool wholes = n[0] != 0 || n[3] != 0;
      return {relation(n[1], n[4]) * 8 + (over ? 4 : 0) + (reduces ? 2 : 0) + (wholes ? 1 : 0),
              common};
    }
  }
  return {0, 0};
}

// Draws of a level's problems that tell its mix of kinds and sizes.
constexpr int sampled = 600;

int stratum_of(const practice_problem& p) {
  const level_mix& mix = worksheet.mix;
  const problem_traits t = traits_of(p);
  int part = 0;
  for (const std::int32_t end : mix.part_ends) part += t.size > end ? 1 : 0;
  return (t.kind % kind_count) * size_parts + part;
}

// Samples the level from a code of its own, the same for every sheet.
void learn_mix(practice_topic topic, int level) {
  level_mix& mix = worksheet.mix;
  if (mix.topic == topic && mix.level == level) return;
  mix = level_mix{};
  mix.topic = topic;
  mix.level = level;
  practice_random random;
  seed_from_code(random, "mix");
  random.state ^= (static_cast<std::uint64_t>(topic) << 8 | static_cast<std::uint64_t>(level)) *
                  0x9E3779B97F4A7C15u;
  static practice_problem drawn[sampled];
  std::int32_t sizes[sampled];
  for (int i = 0; i < sampled; ++i) {
    generate_problem(topic, level, random, drawn[i]);
    sizes[i] = traits_of(drawn[i]).size;
  }
  std::sort(sizes, sizes + sampled);
  for (int k = 1; k < size_parts; ++k) mix.part_ends[k - 1] = sizes[k * sampled / size_parts];
  for (const practice_problem& p : drawn) ++mix.share[stratum_of(p)];
}

// Each stratum's problems on every sheet, in proportion to its share (the
// strata with the largest remainders one more each), spread over the
// places so that each part of the sheet has its share too.
void plan_one_topic(const worksheet_request& request) {
  const practice_topic topic = static_cast<practice_topic>(request.topic);
  learn_mix(topic, request.level);
  const level_mix& mix = worksheet.mix;
  int quota[stratum_count];
  bool rounded_up[stratum_count] = {};
  int given = 0;
  for (int s = 0; s < stratum_count; ++s) {
    quota[s] = request.count * mix.share[s] / sampled;
    given += quota[s];
  }
  for (; given < request.count; ++given) {
    int best = -1;
    for (int s = 0; s < stratum_count; ++s) {
      if (mix.share[s] == 0 || rounded_up[s]) continue;
      if (best < 0 || request.count * mix.share[s] % sampled >
                          request.count * mix.share[best] % sampled) {
        best = s;
      }
    }
    ++quota[best];
    rounded_up[best] = true;
  }
  // The j-th of a stratum's q problems goes near (j + 1/2) / q of the way
  // down the sheet.
  struct spot {
    std::int64_t at;
    int stratum;
  };
  static spot spots[largest_problem_count];
  int n = 0;
  for (int s = 0; s < stratum_count; ++s) {
    for (int j = 0; j < quota[s]; ++j) spots[n++] = {(2 * j + 1) * 1000000LL / (2 * quota[s]), s};
  }
  std::sort(spots, spots + n, [](const spot& a, const spot& b) {
    return a.at != b.at ? a.at < b.at : a.stratum < b.stratum;
  });
  for (int i = 0; i < n; ++i) worksheet.plan[i] = {topic, spots[i].stratum};
}

// A mixed sheet: the topics in turns of all six, each turn in an order of
// its own; every sheet has as many of each topic, the first topics of the
// menu one more where the count is not a multiple of six.
void plan_mixed(const worksheet_request& request, practice_random& order) {
  for (int start = 0; start < request.count; start += practice_topic_count) {
    practice_topic turn[practice_topic_count];
    const int length = request.count - start < practice_topic_count ? request.count - start
                                                                    : practice_topic_count;
    for (int t = 0; t < practice_topic_count; ++t) turn[t] = static_cast<practice_topic>(t);
    for (int t = length - 1; t > 0; --t) {
      const int other = random_between(order, 0, t);
      std::swap(turn[t], turn[other]);
    }
    for (int t = 0; t < length; ++t) worksheet.plan[start + t] = {turn[t], -1};
  }
}

// Draws for a place before a problem is taken twice: a level's pool may be
// only just large enough for the sheet.
int draws_allowed(int count) { return 64 * count + 4000; }
// Draws that fill no place of its stratum before the places still open
// take any problem not yet on the sheet: where a sheet takes most of a
// level's pool, its last strata may have few problems left.
constexpr int stale_draws = 256;

}  // namespace

void draw_sheet_problems(const worksheet_request& request, std::string_view code, int version) {
  practice_problem* const problems = worksheet.problems[version];
  const place_plan* const plan = worksheet.plan;
  practice_random random;
  seed_from_code(random, code);
  // The order of a mixed sheet's topics has a sequence of its own, so the
  // problems' sequence is the generator's alone.
  practice_random order = {random.state ^ 0x6D69786564u};
  const bool mixed = request.topic == mixed_choice;
  if (mixed) {
    plan_mixed(request, order);
  } else {
    plan_one_topic(request);
  }
  forget_seen();
  if (mixed) {
    for (int i = 0; i < request.count; ++i) {
      for (int tries = 0; tries < draws_allowed(request.count); ++tries) {
        if (generate_problem(plan[i].topic, request.level, random, problems[i]) &&
            first_sight(problems[i])) {
          break;
        }
      }
    }
    return;
  }
  // The open places of each stratum, first to last, as lists through
  // next_open; a problem drawn goes to the first open place of its
  // stratum, and one that no open place wants is drawn past.
  int first_open[stratum_count];
  int next_open[largest_problem_count];
  for (int& first : first_open) first = -1;
  for (int i = request.count - 1; i >= 0; --i) {
    next_open[i] = first_open[plan[i].stratum];
    first_open[plan[i].stratum] = i;
  }
  const practice_topic topic = static_cast<practice_topic>(request.topic);
  int left = request.count;
  practice_problem p;
  for (int stale = 0; left > 0 && stale < stale_draws; ++stale) {
    if (!generate_problem(topic, request.level, random, p)) continue;
    const int stratum = stratum_of(p);
    const int place = first_open[stratum];
    if (place < 0 || !first_sight(p)) continue;
    problems[place] = p;
    first_open[stratum] = next_open[place];
    --left;
    stale = 0;
  }
  // A rare stratum not met in time: its places take any problem not yet
  // on the sheet; where even that fails, a problem comes twice rather than
  // not at all.
  for (int s = 0; s < stratum_count; ++s) {
    for (int place = first_open[s]; place >= 0; place = next_open[place]) {
      for (int tries = 0; tries < draws_allowed(request.count); ++tries) {
        if (generate_problem(topic, request.level, random, problems[place]) &&
            first_sight(problems[place])) {
          break;
        }
      }
    }
  }
}

}  // namespace sansu
