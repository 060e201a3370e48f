// The CPU time of one whole exercise screen on the memory host: the entry
// screen, the line typed, the working drawn, the output through the console
// and the screen model.
#include <benchmark/benchmark.h>

#include <string_view>

#include "console/console.h"
#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "menu/exercises.h"

namespace {

void run_screen(benchmark::State& state, void (*exercise)(), std::string_view keys) {
  for (auto _ : state) {
    sansu::console_reset();
    sansu::memory_run(exercise, keys.data(), keys.size());
    benchmark::DoNotOptimize(sansu::screen);
  }
}

// 1 1/2 + 2 2/3: a common denominator, the sum, the carry.
void BM_AdditionScreen(benchmark::State& state) {
  run_screen(state, [] { sansu::run_exercise(sansu::exercise_id_add); }, "1 2 1 2 3 2\n");
}
BENCHMARK(BM_AdditionScreen);

// 3 1/4 - 1 5/6: a common denominator, a borrow, the difference.
void BM_SubtractionScreen(benchmark::State& state) {
  run_screen(state, [] { sansu::run_exercise(sansu::exercise_id_subtract); }, "3 4 1 1 6 5\n");
}
BENCHMARK(BM_SubtractionScreen);

void BM_GcdScreen(benchmark::State& state) {
  run_screen(state, [] { sansu::run_exercise(sansu::exercise_id_gcd); }, "1071 462\n");
}
BENCHMARK(BM_GcdScreen);

}  // namespace

BENCHMARK_MAIN();
