#include <cstdint>

#include "figures/figures.h"
#include "fractions/fractions.h"
#include "fractions/working.h"
#include "shell/console/console.h"
#include "shell/console/number_entry.h"

namespace sansu {

const exercise_info common_denominator_exercise = {
    common_denominator_key, "５）通　　　分\n", "B1 C1 B2 C2  ", 4, true};

namespace {

// The typed numbers, B1 C1 B2 C2.
enum fraction_index { first_denominator, first_numerator, second_denominator, second_numerator };

// Both pairs stand from column 23, the problem on rows 9 to 11 and the
// fractions over the common denominator on the band below; the "＝" of
// that band in column 21.
constexpr std::int16_t pair_col = 22;
constexpr std::int16_t problem_row = 8;
constexpr std::int16_t equals_col = 20;
// "と" written over the pair's "＋": three blanks from the operator's
// column, then the word, in columns 40 and 41.
constexpr int and_offset = 15;
// The sentence for equal denominators, from column 25.
constexpr std::int16_t sentence_col = 24;

// "と" over the "＋" of the pair on the current band. The "＋" has been
// sent already: both stay in the stream, the "と" covers it on the screen.
void write_and(const char* line_end) {
  move_to(origin_row + middle_row, origin_col + and_offset);
  put("   と%s", line_end);
}

}  // namespace

void exercise_common_denominator() {
  std::int32_t numbers[4];
  working w;
  for (;;) {
    show_pair_entry_screen(common_denominator_exercise, " C1    C2\n", "", "  ", " B1    B2\n");
    if (read_entry(common_denominator_exercise, numbers) &&
        work_out_common_denominator(numbers[first_denominator], numbers[first_numerator],
                                    numbers[second_denominator], numbers[second_numerator], w,
                                    pair_col)) {
      break;
    }
    if (menu_asked) return;
  }

  origin_col = pair_col;
  origin_row = problem_row;
  draw_figure(w.figures[0], false);
  write_and("");
  origin_row = static_cast<std::int16_t>(origin_row + band_rows);

  const bool denominators_differ = w.count > 1;
  if (denominators_differ) {
    equals_step(equals_col);
    draw_figure(w.figures[1], false);
  }
  write_and("\n");
  if (!denominators_differ) {
    origin_col = sentence_col;
    move_to(origin_row + middle_row, origin_col + 1);
    put("分母が同じなので 前と変わりません\n");
  }
  put("＞");
}

}  // namespace sansu
