// The prime listing, one screen at a time at every depth, and the whole
// listing to 10,000,000 through all its pauses. The output goes to the
// screen model only, the keys come from memory.
//
// The time of a screen is the CPU time from one pause to the next. Every
// benchmark reports it in microseconds and over the first screen's, both
// measured in the same run.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/host.h"
#include "console/screen.h"
#include "whole/primes.h"

namespace {

constexpr std::int32_t largest = 2147483647;

double cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The primes from 2 to the limit, by a plain sieve.
std::vector<std::int32_t> primes_up_to(std::int32_t limit) {
  std::vector<bool> composite(static_cast<std::size_t>(limit) + 1);
  std::vector<std::int32_t> primes;
  for (std::int64_t n = 2; n <= limit; ++n) {
    if (composite[static_cast<std::size_t>(n)]) continue;
    primes.push_back(static_cast<std::int32_t>(n));
    for (std::int64_t m = n * n; m <= limit; m += n) composite[static_cast<std::size_t>(m)] = true;
  }
  return primes;
}

// The first prime of screen k. Below 100000000 every field takes 8 columns
// and ten fill a row, so screen 1 holds the primes 1 to 210 and every later
// screen 230 more: screen k >= 2 starts at the prime number
// 210 + 230 (k - 2) + 1. Wider fields run on across the rows, and the
// screens hold other numbers; from 1000000000 on eight fill a row, 184 a
// screen. Followed through all 105097565 primes up to 2147483647, the
// listing has 540898 screens: the last holds 39 primes from 2147482811, and
// screen 540892 starts at 2147459299.
constexpr std::int64_t last_screen = 540898;

std::int32_t first_of_screen(std::int64_t k) {
  if (k == 1) return 2;
  if (k == last_screen - 6) return 2147459299;
  if (k > 25000) std::abort();  // not known here
  const std::int64_t number = 210 + 230 * (k - 2) + 1;  // counted from 1
  static const std::vector<std::int32_t> primes = primes_up_to(50000000);
  return primes[static_cast<std::size_t>(number - 1)];
}

// The CPU time at each pause of the listing, taken by the host below.
std::vector<double> pause_times;
const char* keys_left = nullptr;
std::size_t keys_length = 0;

// The CPU time of each screen of the listing from the first prime of screen
// k: on a cleared screen, or for the first, on the rows below the title and
// the prompt. Each key answers one pause; the last one is Escape.
std::vector<double> screen_times(std::int32_t first, bool first_screen, const std::string& keys) {
  sansu::console_reset();
  keys_left = keys.data();
  keys_length = keys.size();
  sansu::clear_screen();
  if (first_screen) sansu::put("\n\n");
  pause_times.clear();
  pause_times.push_back(cpu_seconds());
  sansu::list_primes_from(first, largest);
  // Ended by itself before the Escape: the last screen ends here.
  if (pause_times.size() <= keys.size()) pause_times.push_back(cpu_seconds());
  std::vector<double> times;
  for (std::size_t i = 0; i + 1 < pause_times.size(); ++i) {
    times.push_back(pause_times[i + 1] - pause_times[i]);
  }
  return times;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Screens k to k + 7 as the listing reaches them after screen k - 1, which
// starts the sieve afresh (for k = 1: screens 1 to 8), beside screen 1 run
// as often. Per screen the median over the runs; cpu_us is their mean,
// dearest_us the dearest of them.
void BM_PrimeScreen(benchmark::State& state) {
  const std::int64_t k = state.range(0);
  const std::int64_t from = k == 1 ? 1 : k - 1;
  const std::int32_t first = first_of_screen(from);
  const std::int32_t screen_1 = first_of_screen(1);
  const std::string keys = std::string(from == k ? 7 : 8, ' ') + "\x1b";
  std::vector<double> first_screens;
  std::vector<std::vector<double>> screens;  // [screen][run]
  for (auto _ : state) {
    first_screens.push_back(screen_times(screen_1, true, "\x1b")[0]);
    const std::vector<double> times = screen_times(first, from == 1, keys);
    screens.resize(times.size() - (from == k ? 0 : 1));
    for (std::size_t i = 0; i < screens.size(); ++i) {
      screens[i].push_back(times[i + times.size() - screens.size()]);
    }
  }
  const double first_median = median(first_screens);
  double sum = 0;
  double dearest = 0;
  for (const auto& runs : screens) {
    const double m = median(runs);
    sum += m;
    dearest = std::max(dearest, m);
  }
  const double mean = sum / static_cast<double>(screens.size());
  state.counters["screens"] = static_cast<double>(screens.size());
  state.counters["screen1_us"] = first_median * 1e6;
  state.counters["cpu_us"] = mean * 1e6;
  state.counters["dearest_us"] = dearest * 1e6;
  state.counters["x_screen1"] = mean / first_median;
  state.counters["dearest_x_screen1"] = dearest / first_median;
}
BENCHMARK(BM_PrimeScreen)
    ->ArgName("screen")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(last_screen - 5);  // to the last

// The spread of the screens' costs along a listing: 2890 screens from
// the start (the listing to 10,000,000), or 2000 from 2,000,000,000 after
// the screen that starts there, which sieves afresh. Each screen's CPU time
// is the least of the runs, to leave out what the machine did besides; the
// counters give the median screen, the 99th percentile and the dearest,
// and the dearest over the median.
void BM_PrimeScreenSpread(benchmark::State& state) {
  const auto first = static_cast<std::int32_t>(state.range(0));
  const bool from_start = first == 2;
  const std::size_t screens = from_start ? 2890 : 2000;
  const std::string keys = std::string(screens - (from_start ? 1 : 0), ' ') + "\x1b";
  std::vector<double> least;
  for (auto _ : state) {
    std::vector<double> times = screen_times(first, from_start, keys);
    if (!from_start) times.erase(times.begin());
    if (least.empty()) least = times;
    for (std::size_t i = 0; i < least.size() && i < times.size(); ++i) {
      least[i] = std::min(least[i], times[i]);
    }
  }
  std::vector<double> sorted = least;
  std::sort(sorted.begin(), sorted.end());
  const double middle = sorted[sorted.size() / 2];
  state.counters["screens"] = static_cast<double>(sorted.size());
  state.counters["median_us"] = middle * 1e6;
  state.counters["p99_us"] = sorted[sorted.size() * 99 / 100] * 1e6;
  state.counters["dearest_us"] = sorted.back() * 1e6;
  state.counters["dearest_x_median"] = sorted.back() / middle;
}
BENCHMARK(BM_PrimeScreenSpread)
    ->ArgName("from")
    ->Arg(2)
    ->Arg(2000000000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The whole listing to 10,000,000: 664579 primes on 2890 screens, a space
// at every pause.
void BM_PrimeListingTo10Million(benchmark::State& state) {
  const std::string keys(3000, ' ');
  double total = 0;
  double first_total = 0;
  for (auto _ : state) {
    first_total += screen_times(2, true, "\x1b")[0];
    sansu::console_reset();
    keys_left = keys.data();
    keys_length = keys.size();
    const double start = cpu_seconds();
    sansu::list_primes(10000000);
    total += cpu_seconds() - start;
    benchmark::DoNotOptimize(sansu::screen);
  }
  const double per_screen = total / static_cast<double>(state.iterations()) / 2890;
  state.counters["cpu_us_per_screen"] = per_screen * 1e6;
  state.counters["x_screen1"] =
      per_screen / (first_total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PrimeListingTo10Million)->Unit(benchmark::kMillisecond);

}  // namespace

// The host of this benchmark: keys from memory, the time of each wait for
// one noted, the output in the screen model only.
namespace sansu {

bool host_next_key(typed_key& key) {
  pause_times.push_back(cpu_seconds());
  if (keys_length == 0) return false;
  key.code = static_cast<unsigned char>(*keys_left);
  key.text[0] = *keys_left;
  key.length = 1;
  ++keys_left;
  --keys_length;
  return true;
}

bool host_keys_typed() { return false; }
void host_discard_keys() {}
void host_write(const char*, std::size_t) {}
[[noreturn]] void host_finish(int) { std::abort(); }  // every run here ends with Escape

}  // namespace sansu

BENCHMARK_MAIN();
