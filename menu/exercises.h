// The seven exercises of the menu, in the order of their keys.
#pragma once

#include <cstdint>

namespace sansu {

enum exercise_id : std::uint8_t {
  exercise_id_primes,
  exercise_id_lcm,
  exercise_id_gcd,
  exercise_id_reduce,
  exercise_id_common_denominator,
  exercise_id_add,
  exercise_id_subtract,
};
constexpr int exercise_count = 7;

}  // namespace sansu
