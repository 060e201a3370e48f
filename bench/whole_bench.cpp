// gcd and lcm at their slowest over signed 32-bit arguments.
//
// lcm searches the multiples of the larger argument l, k = 1, 2, ..., and
// stops at the first one the smaller s divides (at k = s / gcd(s, l)) or at
// the first beyond 2147483647 (at k = 2147483647 / l + 1). Consecutive
// arguments take a shortcut. So the search makes at most
// min(s / gcd, 2147483647 / l + 1) steps with l >= s + 2: for s <= 46339 at
// most s steps, and for larger s at most 2147483647 / (s + 2) + 1 <= 46340
// steps, 46340 only for (46340, 46342), whose gcd of 2 halves it. The
// longest search is therefore 46339 steps, made by coprime pairs such as
// (46339, 46341) (found at the last step: 2147395599) and (46341, 46343)
// (out of range at step 46339). A search over every s up to 100000 with l
// up to s + 2000 found none longer.
//
// gcd takes the most remainder steps on neighbouring Fibonacci numbers;
// 1134903170 and 1836311903 are the largest pair below 2^31 (44 steps).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "whole/gcd.h"
#include "whole/lcm.h"

namespace {

void run_lcm(benchmark::State& state, std::int32_t x, std::int32_t y) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(sansu::lcm(x, y));
  }
}

// The longest searches (46339 steps).
void BM_LcmLongestSearchFound(benchmark::State& state) { run_lcm(state, 46339, 46341); }
BENCHMARK(BM_LcmLongestSearchFound);

void BM_LcmLongestSearchOutOfRange(benchmark::State& state) { run_lcm(state, 46341, 46343); }
BENCHMARK(BM_LcmLongestSearchOutOfRange);

// For comparison: a search stopped by the range (30678 steps), the
// shortcut, and a search found at once.
void BM_LcmOutOfRange70001And50000(benchmark::State& state) { run_lcm(state, 70001, 50000); }
BENCHMARK(BM_LcmOutOfRange70001And50000);

void BM_LcmConsecutive(benchmark::State& state) { run_lcm(state, 2147483647, 2147483646); }
BENCHMARK(BM_LcmConsecutive);

void BM_LcmLargestNonConsecutive(benchmark::State& state) { run_lcm(state, 2147483647, 2147483645); }
BENCHMARK(BM_LcmLargestNonConsecutive);

void BM_Lcm4And6(benchmark::State& state) { run_lcm(state, 4, 6); }
BENCHMARK(BM_Lcm4And6);

void BM_GcdFibonacciNear2To31(benchmark::State& state) {
  std::int32_t x = 1134903170;
  std::int32_t y = 1836311903;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(sansu::gcd(x, y));
  }
}
BENCHMARK(BM_GcdFibonacciNear2To31);

void BM_Gcd1071And462(benchmark::State& state) {
  std::int32_t x = 1071;
  std::int32_t y = 462;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(sansu::gcd(x, y));
  }
}
BENCHMARK(BM_Gcd1071And462);

}  // namespace

BENCHMARK_MAIN();
