// The CPU time of one practice problem: generated at a topic's highest
// level, the pupil's answer line read and checked, and the exercise's
// working of it worked out; then the same with the working drawn through
// the console and the screen model of the memory host.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "console/console.h"
#include "console/screen.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/working.h"
#include "hosts/memory/memory_host.h"
#include "menu/exercises.h"
#include "practice/answers.h"
#include "practice/problems.h"

namespace {

using namespace sansu;

// One problem: generated, its right answer typed as a line, read, checked,
// and worked out.
practice_problem p;

void one_problem(practice_topic topic, practice_random& random, working& w) {
  generate_problem(topic, topic_levels(topic), random, p);
  practice_answer right;
  right_answer(p, right);
  char line[answer_text_capacity];
  answer_text(right, line);
  practice_answer typed;
  parse_answer(line, typed);
  benchmark::DoNotOptimize(check_answer(p, typed));
  work_out_problem(p, w);
  benchmark::DoNotOptimize(w);
}

void BM_PracticeProblem(benchmark::State& state) {
  const auto topic = static_cast<practice_topic>(state.range(0));
  practice_random random;
  seed_from_code(random, "bench");
  working w;
  for (auto _ : state) one_problem(topic, random, w);
  state.SetLabel(std::string(topic_table[topic].words.romaji));
}
BENCHMARK(BM_PracticeProblem)->DenseRange(0, practice_topic_count - 1);

// The same, the working then drawn on a cleared screen, as its exercise
// draws it.
practice_topic drawn_topic;
working drawn;

void draw_drawn() {
  clear_screen();
  draw_exercise(topic_table[drawn_topic].exercise, p.numbers, drawn);
}

void BM_PracticeProblemDrawn(benchmark::State& state) {
  drawn_topic = static_cast<practice_topic>(state.range(0));
  practice_random random;
  seed_from_code(random, "bench");
  for (auto _ : state) {
    one_problem(drawn_topic, random, drawn);
    console_reset();
    memory_run(draw_drawn, "", 0);
    benchmark::DoNotOptimize(screen);
  }
  state.SetLabel(std::string(topic_table[drawn_topic].words.romaji));
}
BENCHMARK(BM_PracticeProblemDrawn)->DenseRange(topic_reduce, practice_topic_count - 1);

}  // namespace

BENCHMARK_MAIN();
