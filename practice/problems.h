// The problems of practice: the levels of its topics (topics.h), the round
// codes and the deterministic random numbers they seed, and the generator
// that builds each problem from its answer. Pure: nothing here draws or reads a key.
#pragma once

#include <cstdint>
#include <string_view>

#include "fractions/working.h"
#include "practice/topics.h"

namespace sansu {

// Levels of a topic, 1 (easiest) to topic_levels(topic).
int topic_levels(practice_topic topic);
// A level clamped into 1 .. topic_levels(topic).
int clamp_level(practice_topic topic, int level);

// True at the levels of addition and subtraction whose problems all have
// the same denominators.
bool level_has_like_denominators(practice_topic topic, int level);

// The topic whose record word (topics.h) is the name, in either case;
// false when none is.
bool topic_from_record_word(std::string_view name, practice_topic& topic);

// One problem, its numbers in the order the exercise of its topic takes
// them: lcm, gcd: a b; reduce: B C (denominator, numerator); common:
// B1 C1 B2 C2; add, subtract: A1 B1 C1 A2 B2 C2. Unused numbers are 0.
struct practice_problem {
  practice_topic topic;
  std::int8_t level;
  std::int32_t numbers[6];
};
// The same problem, also with its two numbers or operands the other way
// round where that changes nothing (not a difference).
bool same_problem(const practice_problem& x, const practice_problem& y);

// The level on this ladder of a problem a record line names with
// `recorded`. Records may hold lines of the ladder that gave addition and
// subtraction five levels (1 the same denominators, 2 with a carry or
// whole parts, 3 one denominator a multiple of the other, 4 unlike, 5
// mixed numbers): a line whose problem is not of the kind its level poses
// here is one of those, and names the level that poses its kind of
// problem (addition 3, 4, 5 are 4, 5, 6; subtraction 3, 4, 5 are 5, 6, 7).
// Any other line's level is its own.
int ladder_level(const practice_problem& problem, int recorded);


// Deterministic random numbers (splitmix64), seeded from a round code.
struct practice_random {
  std::uint64_t state;
};
// The next 64 random bits.
std::uint64_t next_random(practice_random& random);
// A number from low to high, both included (low <= high).
std::int32_t random_between(practice_random& random, std::int32_t low, std::int32_t high);

// A round code: 1 to 16 ASCII letters and digits; letters' case does not
// matter. code_capacity holds the longest with its NUL.
constexpr int code_longest = 16;
constexpr int code_capacity = code_longest + 1;
bool code_is_valid(std::string_view code);
// The same code, in either case, gives the same numbers. The code must be
// valid.
void seed_from_code(practice_random& random, std::string_view code);
// A fresh code of fresh_code_length lowercase letters and digits from 64
// bits of entropy, NUL-terminated; letters and digits that look alike
// (0 o 1 l i) are left out so that a teacher can copy it by hand.
constexpr int fresh_code_length = 8;
void make_code(std::uint64_t entropy, char (&code)[code_capacity]);

// Builds a problem of the topic at the level (clamped) whose answer needs
// exactly what the level teaches and whose working fits the screen.
// False only if no such problem was found (not expected).
bool generate_problem(practice_topic topic, int level, practice_random& random,
                      practice_problem& problem);

// The problem's working as its exercise works it out (work_out_reduce,
// work_out_common_denominator, work_out_mixed), figure by figure with
// each figure's step tag and origin. A reduction to an improper fraction
// goes on to the mixed number on the band below (step_carry), as the answer
// asks; draw each figure with draw_working_figure. The least common
// multiple and the greatest common divisor have no figures (count 0).
// False when the working would not fit the screen.
bool work_out_problem(const practice_problem& problem, working& w);

}  // namespace sansu
