#include "practice/problems.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/reduce.h"
#include "fractions/working.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

namespace {

// The largest common denominator a problem is given: the course of study
// asks for small numbers, not for long multiplication.
constexpr std::int32_t largest_common = 60;
// Denominators of the early levels and of the later ones.
constexpr std::int32_t early_denominators = 12;
constexpr std::int32_t later_denominators = 20;
// Draws before the generator gives up; every level's problems are dense
// enough among the draws that a few dozen suffice.
constexpr int tries = 4000;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool divides(std::int32_t x, std::int32_t y) { return y % x == 0; }

// A random proper fraction in lowest terms over the denominator.
std::int32_t reduced_numerator(practice_random& random, std::int32_t denominator) {
  for (;;) {
    const std::int32_t n = random_between(random, 1, denominator - 1);
    if (gcd(n, denominator) == 1) return n;
  }
}

// --- least common multiple and greatest common divisor -----------------

// Numbers to 30 of which one divides the other: a small one to 10 and a
// multiple of it, every such pair as likely as every other.
constexpr std::int32_t largest_dividing = 30;
void dividing_pair(practice_random& random, practice_problem& p) {
  std::int32_t small = 0;
  std::int32_t large = 0;
  do {
    small = random_between(random, 2, 10);
    large = small * random_between(random, 2, largest_dividing / 2);
  } while (large > largest_dividing);
  const bool swap = random_between(random, 0, 1) == 1;
  p.numbers[0] = swap ? large : small;
  p.numbers[1] = swap ? small : large;
}

// What a pair of the upper levels is drawn within: its numbers from 2 to
// largest, at least one above low_above (0: any), neither a multiple of the
// other; their least common multiple from least_multiple to
// largest_multiple, and at most multiples_of_smaller times the smaller
// number, so that the working lists the multiples of each in a row.
struct pair_bounds {
  std::int32_t largest;
  std::int32_t low_above;
  std::int32_t least_multiple;
  std::int32_t largest_multiple;
  std::int32_t multiples_of_smaller;
};

// A pair within the bounds whose greatest common divisor is 1 when coprime
// is set and above 1 when not.
bool other_pair(practice_random& random, const pair_bounds& bounds, bool coprime, practice_problem& p) {
  for (int i = 0; i < tries; ++i) {
    const std::int32_t x = random_between(random, 2, bounds.largest);
    const std::int32_t y = random_between(random, 2, bounds.largest);
    if (divides(x, y) || divides(y, x)) continue;
    if ((gcd(x, y) == 1) != coprime) continue;
    if (bounds.low_above > 0 && x <= bounds.low_above && y <= bounds.low_above) continue;
    const std::int32_t m = lcm(x, y);
    if (m < bounds.least_multiple || m > bounds.largest_multiple) continue;
    if (m > bounds.multiples_of_smaller * (x < y ? x : y)) continue;
    p.numbers[0] = x;
    p.numbers[1] = y;
    return true;
  }
  return false;
}

// Level 1: one number divides the other (4 と 8, 7 と 28). Level 2: numbers to 20,
// the least common multiple at most 60 (4 と 6, 6 と 9). Level 3: the pairs
// textbooks use (12 と 18, 15 と 20, 8 と 9), numbers to 30 whose least
// common multiple is 30 to 150; the greatest common divisor of numbers to
// 50, one above 20.
bool generate_multiple_or_divisor(bool divisor, int level, practice_random& random,
                                  practice_problem& p) {
  switch (level) {
    case 1: dividing_pair(random, p); return true;
    case 2: {
      // The divisor always has one above 1 to find; the multiple is below
      // the product as often as not, and small enough to list.
      if (divisor) return other_pair(random, {20, 0, 1, 400, 20}, false, p);
      return other_pair(random, {20, 0, 1, 60, 10}, random_between(random, 0, 1) == 0, p);
    }
    default: {
      const bool coprime = random_between(random, 0, divisor ? 3 : 2) == 0;
      if (divisor) return other_pair(random, {50, 20, 1, 2500, 50}, coprime, p);
      return other_pair(random, {30, 0, 30, 150, 10}, coprime, p);
    }
  }
}

// --- reduction -----------------------------------------------------------

// B C with the reduced answer numerator/denominator (proper, lowest terms)
// times the divisor, plus whole wholes.
bool reduce_from(std::int32_t whole, std::int32_t numerator, std::int32_t denominator,
                 std::int32_t divisor, practice_problem& p) {
  p.numbers[0] = denominator * divisor;
  p.numbers[1] = (whole * denominator + numerator) * divisor;
  working w;
  return work_out_problem(p, w);
}

bool generate_reduce(int level, practice_random& random, practice_problem& p) {
  for (int i = 0; i < tries; ++i) {
    switch (level) {
      case 1: {
        // One division by 2, 3 or 5; the given denominator to 20, every
        // such fraction as likely as every other.
        constexpr std::int32_t primes[] = {2, 3, 5};
        const std::int32_t divisor = primes[random_between(random, 0, 2)];
        const std::int32_t denominator = random_between(random, 2, later_denominators / 2);
        const std::int32_t numerator = random_between(random, 1, denominator - 1);
        if (denominator * divisor > later_denominators || gcd(numerator, denominator) != 1) continue;
        return reduce_from(0, numerator, denominator, divisor, p);
      }
      case 2: {
        // A divisor that is no prime, so one division by a small prime
        // leaves a fraction that still reduces (12/18); the given
        // denominator to 40, every such fraction as likely as every other.
        constexpr std::int32_t composites[] = {4, 6, 8, 9, 10};
        constexpr std::int32_t largest_given = 2 * later_denominators;
        const std::int32_t divisor = composites[random_between(random, 0, 4)];
        const std::int32_t denominator = random_between(random, 2, largest_given / 4);
        const std::int32_t numerator = random_between(random, 1, denominator - 1);
        if (denominator * divisor > largest_given || gcd(numerator, denominator) != 1) continue;
        return reduce_from(0, numerator, denominator, divisor, p);
      }
      default: {
        // An improper fraction whose answer is a reduced mixed number.
        const std::int32_t divisor = random_between(random, 2, 5);
        if (later_denominators / divisor < 2) continue;
        const std::int32_t denominator = random_between(random, 2, later_denominators / divisor);
        const std::int32_t whole = random_between(random, 1, 3);
        return reduce_from(whole, reduced_numerator(random, denominator), denominator, divisor,
                           p);
      }
    }
  }
  return false;
}

// --- denominators --------------------------------------------------------

enum denominator_relation : std::uint8_t { same_denominators, one_a_multiple, coprime_denominators, sharing_denominators };

// Two denominators from 2 to largest in the relation, their least common
// multiple at most largest_common; false for a draw that misses.
bool draw_denominators(practice_random& random, denominator_relation relation,
                       std::int32_t largest, std::int32_t& first, std::int32_t& second) {
  switch (relation) {
    case same_denominators:
      first = second = random_between(random, 2, largest);
      return true;
    case one_a_multiple: {
      const std::int32_t small = random_between(random, 2, largest / 2);
      const std::int32_t large = small * random_between(random, 2, largest / small);
      const bool swap = random_between(random, 0, 1) == 1;
      first = swap ? large : small;
      second = swap ? small : large;
      return true;
    }
    case coprime_denominators:
    case sharing_denominators:
      first = random_between(random, 2, largest);
      second = random_between(random, 2, largest);
      if (divides(first, second) || divides(second, first)) return false;
      if ((gcd(first, second) == 1) != (relation == coprime_denominators)) return false;
      return lcm(first, second) <= largest_common;
  }
  return false;
}

// --- common denominator ---------------------------------------------------

bool generate_common(int level, practice_random& random, practice_problem& p) {
  const denominator_relation relation =
      level == 1 ? one_a_multiple : level == 2 ? coprime_denominators : sharing_denominators;
  const std::int32_t largest = level == 3 ? later_denominators : early_denominators;
  for (int i = 0; i < tries; ++i) {
    std::int32_t first = 0;
    std::int32_t second = 0;
    if (!draw_denominators(random, relation, largest, first, second)) continue;
    if (lcm(first, second) > largest_common) continue;
    p.numbers[0] = first;
    p.numbers[1] = reduced_numerator(random, first);
    p.numbers[2] = second;
    p.numbers[3] = reduced_numerator(random, second);
    working w;
    if (work_out_problem(p, w)) return true;
  }
  return false;
}

// --- addition and subtraction --------------------------------------------

// Whether a level's problems have something: never, either way, or always.
enum level_asks : std::uint8_t { asks_never, asks_maybe, asks_always };

bool meets(level_asks asks, bool has) {
  return asks == asks_maybe || has == (asks == asks_always);
}

// The denominators of a level: the same; one a multiple of the other;
// coprime or sharing a factor; or any two that differ.
enum level_denominators : std::uint8_t { level_same, level_multiple, level_unlike, level_any_unlike };

// The whole parts of a level's problems: none; one before each fraction
// (subtraction: the minuend's the larger); a whole number from which a
// fraction or a mixed number is taken.
enum level_wholes : std::uint8_t { no_wholes, mixed_numbers, whole_minuend };

// What a level of addition or subtraction asks of its problems.
struct mixed_level {
  level_denominators denominators;
  std::int32_t largest;        // the largest denominator
  level_wholes wholes;
  std::int32_t largest_whole;  // the largest whole part
  level_asks carry;            // addition: the fraction parts pass 1
  level_asks borrow;           // subtraction: a whole is borrowed
  level_asks reduce;           // the result needs reducing
};

// The ladder of the textbooks of grades 4 and 5: the same denominators
// first (grade 4: no reduction), with a carry (or a borrow), with whole
// parts, then a whole number minus a fraction; unlike denominators after
// (grade 5), one a multiple of the other before coprime ones or ones
// sharing a factor, with reduction from the first of them; mixed numbers
// of unlike denominators last.
constexpr mixed_level addition_levels[] = {
    {level_same, early_denominators, no_wholes, 0, asks_never, asks_never, asks_never},
    {level_same, early_denominators, no_wholes, 0, asks_always, asks_never, asks_never},
    {level_same, early_denominators, mixed_numbers, 3, asks_maybe, asks_never, asks_never},
    {level_multiple, early_denominators, no_wholes, 0, asks_never, asks_never, asks_maybe},
    {level_unlike, later_denominators, no_wholes, 0, asks_maybe, asks_never, asks_maybe},
    {level_any_unlike, later_denominators, mixed_numbers, 3, asks_maybe, asks_never, asks_maybe},
};
constexpr mixed_level subtraction_levels[] = {
    {level_same, early_denominators, no_wholes, 0, asks_never, asks_never, asks_never},
    {level_same, early_denominators, mixed_numbers, 4, asks_never, asks_never, asks_never},
    {level_same, early_denominators, mixed_numbers, 5, asks_never, asks_always, asks_never},
    {level_same, early_denominators, whole_minuend, 5, asks_never, asks_always, asks_never},
    {level_multiple, early_denominators, no_wholes, 0, asks_never, asks_never, asks_maybe},
    {level_unlike, later_denominators, no_wholes, 0, asks_never, asks_never, asks_maybe},
    {level_any_unlike, later_denominators, mixed_numbers, 5, asks_never, asks_always, asks_maybe},
};
static_assert(std::size(addition_levels) == topic_table[topic_add].levels);
static_assert(std::size(subtraction_levels) == topic_table[topic_subtract].levels);

const mixed_level& level_of(bool subtract, int level) {
  return subtract ? subtraction_levels[clamp_level(topic_subtract, level) - 1]
                  : addition_levels[clamp_level(topic_add, level) - 1];
}

// One draw of a level's problem; false when it misses the level.
bool draw_mixed(const mixed_level& level, bool subtract, practice_random& random,
                practice_problem& p) {
  denominator_relation relation = same_denominators;
  switch (level.denominators) {
    case level_same: break;
    case level_multiple: relation = one_a_multiple; break;
    case level_unlike:
      relation = random_between(random, 0, 1) == 0 ? coprime_denominators : sharing_denominators;
      break;
    case level_any_unlike:
      relation = static_cast<denominator_relation>(random_between(random, one_a_multiple, sharing_denominators));
      break;
  }
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (!draw_denominators(random, relation, level.largest, first, second)) return false;
  const std::int32_t common = lcm(first, second);
  if (common > largest_common) return false;

  std::int32_t whole1 = 0;
  std::int32_t whole2 = 0;
  std::int32_t numerator1 = reduced_numerator(random, first);
  const std::int32_t numerator2 = reduced_numerator(random, second);
  switch (level.wholes) {
    case no_wholes: break;
    case mixed_numbers:
      if (subtract) {
        whole1 = random_between(random, 1, level.largest_whole);
        whole2 = random_between(random, 0, whole1 - 1);
      } else {
        whole1 = random_between(random, 1, level.largest_whole);
        whole2 = random_between(random, 1, level.largest_whole);
      }
      break;
    case whole_minuend:
      // 3 - 1 2/5, 2 - 3/4: the whole number takes the other's denominator.
      whole1 = random_between(random, 1, level.largest_whole);
      whole2 = random_between(random, 0, whole1 - 1);
      numerator1 = 0;
      break;
  }

  // The fraction parts over the common denominator decide carry, borrow
  // and reduction.
  const std::int32_t raised1 = common / first * numerator1;
  const std::int32_t raised2 = common / second * numerator2;
  std::int32_t part = 0;  // the fraction part of the answer, over common
  if (subtract) {
    if (raised1 == raised2) return false;
    if (!meets(level.borrow, raised1 < raised2)) return false;
    part = raised1 < raised2 ? raised1 + common - raised2 : raised1 - raised2;
  } else {
    const std::int32_t sum = raised1 + raised2;
    if (sum == common || !meets(level.carry, sum > common)) return false;
    part = sum > common ? sum - common : sum;
  }
  if (!meets(level.reduce, gcd(part, common) > 1)) return false;

  p.numbers[a1] = whole1;
  p.numbers[b1] = first;
  p.numbers[c1] = numerator1;
  p.numbers[a2] = whole2;
  p.numbers[b2] = second;
  p.numbers[c2] = numerator2;
  working w;
  return work_out_problem(p, w);
}

// Where a level may or may not need a step, each problem is drawn to need
// it or not, as often one as the other: needing it is rarer among the draws.
level_asks decide(level_asks asks, practice_random& random) {
  if (asks != asks_maybe) return asks;
  return random_between(random, 0, 1) == 0 ? asks_never : asks_always;
}

bool generate_mixed(bool subtract, int level, practice_random& random, practice_problem& p) {
  mixed_level wanted = level_of(subtract, level);
  wanted.carry = decide(wanted.carry, random);
  wanted.borrow = decide(wanted.borrow, random);
  wanted.reduce = decide(wanted.reduce, random);
  for (int i = 0; i < tries; ++i) {
    if (draw_mixed(wanted, subtract, random, p)) return true;
  }
  return false;
}

}  // namespace

int topic_levels(practice_topic topic) { return topic_table[topic].levels; }

int clamp_level(practice_topic topic, int level) {
  if (level < 1) return 1;
  return level > topic_levels(topic) ? topic_levels(topic) : level;
}

namespace {

// Whether a problem is of the kind the level poses: its denominators' kind
// and its whole parts'.
bool of_level_kind(const practice_problem& p, const mixed_level& level) {
  const std::int32_t* n = p.numbers;
  std::int32_t first = n[b1];
  std::int32_t second = n[b2];
  if (n[c1] == 0) first = second;
  if (n[c2] == 0) second = first;
  if (first < 1 || second < 1) return false;
  const bool same = first == second;
  const bool multiple = !same && (divides(first, second) || divides(second, first));
  bool denominators = false;
  switch (level.denominators) {
    case level_same: denominators = same; break;
    case level_multiple: denominators = multiple; break;
    case level_unlike: denominators = !same && !multiple; break;
    case level_any_unlike: denominators = !same; break;
  }
  switch (level.wholes) {
    case no_wholes: return denominators && n[a1] == 0 && n[a2] == 0;
    case mixed_numbers: return denominators && (n[a1] > 0 || n[a2] > 0) && n[c1] > 0;
    case whole_minuend: return denominators && n[c1] == 0;
  }
  return false;
}

// The level on this ladder of each level of the five.
constexpr int five_level_addition[] = {1, 2, 4, 5, 6};
constexpr int five_level_subtraction[] = {1, 2, 5, 6, 7};

}  // namespace

int ladder_level(const practice_problem& p, int recorded) {
  if ((p.topic != topic_add && p.topic != topic_subtract) || recorded < 1 || recorded > 5) return recorded;
  const bool subtract = p.topic == topic_subtract;
  if (of_level_kind(p, level_of(subtract, recorded))) return recorded;
  return (subtract ? five_level_subtraction : five_level_addition)[recorded - 1];
}

bool level_has_like_denominators(practice_topic topic, int level) {
  if (topic != topic_add && topic != topic_subtract) return false;
  return level_of(topic == topic_subtract, level).denominators == level_same;
}

bool topic_from_record_word(std::string_view name, practice_topic& topic) {
  for (const topic_row& row : topic_table) {
    const std::string_view known = row.record_word;
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i) same = same && lower(name[i]) == known[i];
    if (same) {
      topic = row.topic;
      return true;
    }
  }
  return false;
}

bool same_problem(const practice_problem& x, const practice_problem& y) {
  if (x.topic != y.topic) return false;
  bool same = true;
  for (int i = 0; i < 6; ++i) same = same && x.numbers[i] == y.numbers[i];
  if (same) return true;
  // The same two numbers, or operands, the other way round: 8 と 4 is 4 と
  // 8, and 1/3 + 1/6 is 1/6 + 1/3. A difference is not.
  const std::int32_t* n = x.numbers;
  const std::int32_t* m = y.numbers;
  switch (topic_table[x.topic].exercise) {
    case exercise_id_lcm:
    case exercise_id_gcd: return n[0] == m[1] && n[1] == m[0];
    case exercise_id_common_denominator: return n[0] == m[2] && n[1] == m[3] && n[2] == m[0] && n[3] == m[1];
    case exercise_id_add:
      return n[0] == m[3] && n[1] == m[4] && n[2] == m[5] && n[3] == m[0] && n[4] == m[1] &&
             n[5] == m[2];
    case exercise_id_primes:
    case exercise_id_reduce:
    case exercise_id_subtract: return false;
  }
  return false;
}

std::uint64_t next_random(practice_random& random) {
  random.state += 0x9e3779b97f4a7c15u;
  std::uint64_t z = random.state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

std::int32_t random_between(practice_random& random, std::int32_t low, std::int32_t high) {
  const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
  const std::uint64_t draw = (next_random(random) >> 32) * span >> 32;
  return static_cast<std::int32_t>(low + static_cast<std::int64_t>(draw));
}

bool code_is_valid(std::string_view code) {
  if (code.empty() || code.size() > static_cast<std::size_t>(code_longest)) return false;
  for (const char c : code) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
  }
  return true;
}

// FNV-1a over the lowercased code, then a first splitmix step, so that
// codes a letter apart start far apart.
void seed_from_code(practice_random& random, std::string_view code) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : code) {
    hash ^= static_cast<unsigned char>(lower(c));
    hash *= 0x100000001b3u;
  }
  random.state = hash;
  random.state = next_random(random);
}

void make_code(std::uint64_t entropy, char (&code)[code_capacity]) {
  constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyz23456789";
  practice_random random{entropy};
  for (int i = 0; i < fresh_code_length; ++i) {
    code[i] = alphabet[static_cast<std::size_t>(
        random_between(random, 0, static_cast<std::int32_t>(alphabet.size()) - 1))];
  }
  code[fresh_code_length] = '\0';
}

bool work_out_problem(const practice_problem& p, working& w) {
  if (!work_out_exercise(topic_table[p.topic].exercise, p.numbers, w)) return false;
  // A reduction to an improper fraction goes on to the mixed number on the
  // band below, as a practice answer asks.
  if (topic_table[p.topic].exercise != exercise_id_reduce) return true;
  const figure_numbers last = w.figures[static_cast<std::size_t>(w.count - 1)];
  if (last.kind != figure_fraction || last.first.numerator <= last.first.denominator) return true;
  std::int16_t col = 0;
  std::int16_t row = 0;
  figure_origin(w, w.count - 1, col, row);
  const figure_operand& f = last.first;
  return add_figure(w, {figure_fraction, {f.numerator / f.denominator, f.denominator,
                                          f.numerator % f.denominator}, {}},
                    step_carry, col, static_cast<std::int16_t>(row + band_rows));
}

bool generate_problem(practice_topic topic, int level, practice_random& random,
                      practice_problem& problem) {
  level = clamp_level(topic, level);
  problem.topic = topic;
  problem.level = static_cast<std::int8_t>(level);
  for (std::int32_t& n : problem.numbers) n = 0;
  switch (topic) {
    case topic_lcm: return generate_multiple_or_divisor(false, level, random, problem);
    case topic_gcd: return generate_multiple_or_divisor(true, level, random, problem);
    case topic_reduce: return generate_reduce(level, random, problem);
    case topic_common: return generate_common(level, random, problem);
    case topic_add: return generate_mixed(false, level, random, problem);
    case topic_subtract: return generate_mixed(true, level, random, problem);
  }
  return false;
}

}  // namespace sansu
