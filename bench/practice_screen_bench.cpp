// The CPU time of one problem as the practice program shows it, on the
// memory host: the program started, the practice menu, the topic chosen,
// the problem's screen, a wrong answer typed key by key (the figure drawn
// again at every key), and the screen of its whole working with the missed
// step marked; the record kept in memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "practice/practice.h"

namespace {

void BM_PracticeWrongAnswerScreen(benchmark::State& state) {
  const bool typed = state.range(0) != 0;
  // Subtraction at its highest level: problems with borrowing and the
  // longest workings. The answer is plainly wrong; its working is drawn whole.
  const std::string keys = "6" "99 1/2\n";
  for (auto _ : state) {
    sansu::memory_practice_reset();
    sansu::memory.keys_typed = typed;
    sansu::practice.start_level = 5;
    std::strcpy(sansu::practice.first_code, "bench");
    sansu::memory_run(sansu::run_practice_program, keys.data(), keys.size());
    benchmark::DoNotOptimize(sansu::screen);
  }
  state.SetLabel(typed ? "keys typed one at a time" : "keys from a stream");
}
BENCHMARK(BM_PracticeWrongAnswerScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
