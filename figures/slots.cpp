#include <charconv>
#include <cstdint>
#include <initializer_list>

#include "console/console.h"
#include "console/screen.h"
#include "figures/figures.h"
#include "figures/rows.h"

namespace sansu {

number_slot A1 = {};
number_slot B1 = {};
number_slot C1 = {};
number_slot A2 = {};
number_slot B2 = {};
number_slot C2 = {};

char number_text[slot_cells] = {};
std::int16_t fill_index = 0;
std::int16_t fill_length = 0;

std::int16_t origin_col = 0;
std::int16_t origin_row = 0;

namespace {

// The values whose decimal text fits a slot.
constexpr std::int32_t smallest_shown = -99999;
constexpr std::int32_t largest_shown = 999999;

// Writes the decimal text of value into number_text and returns its
// length. A value whose text
// would not fit (below -99999 or above 999999) gets the marker "******"
// instead; in a slot it shows as six "＊", which reads as neither zero nor
// non-zero. The exercises refuse such values before drawing, so the marker
// is never seen; it only keeps a wrong call from writing past a buffer.
int write_number_text(std::int32_t value) {
  constexpr int last = slot_cells - 1;
  if (value < smallest_shown || value > largest_shown) {
    for (int i = 0; i < last; ++i) number_text[i] = '*';
    number_text[last] = '\0';
    return last;
  }
  char* const end = std::to_chars(number_text, number_text + last, value).ptr;
  *end = '\0';
  return static_cast<int>(end - number_text);
}

}  // namespace

void set_wide_number(number_slot& slot, std::int32_t value) {
  const int length = write_number_text(value);
  for (int i = 0; i < length; ++i) {
    const std::uint16_t wide = to_fullwidth(static_cast<unsigned char>(number_text[i]));
    slot[2 * i] = static_cast<char>(wide >> 8);
    slot[2 * i + 1] = static_cast<char>(wide & 0xFF);
  }
  slot[2 * length] = '\0';
  slot[2 * length + 1] = '\0';
  // Left as the conversion leaves them: past the last character.
  fill_length = static_cast<std::int16_t>(length);
  fill_index = fill_length;
}

void put_wide_number(std::int32_t value) {
  number_slot text;
  set_wide_number(text, value);
  put("%s", text);
}

bool reads_as_zero(const number_slot& slot) {
  return static_cast<std::int8_t>(slot[1]) == 0x4F;
}

bool reads_as_nonzero(const number_slot& slot) {
  return static_cast<std::int8_t>(slot[1]) > 0x4F;
}

void figures_reset() {
  for (number_slot* slot : {&A1, &B1, &C1, &A2, &B2, &C2}) {
    for (char& byte : *slot) byte = '\0';
  }
  for (char& byte : number_text) byte = '\0';
  fill_index = 0;
  fill_length = 0;
  origin_col = 0;
  origin_row = 0;
}

void equals_step(std::int16_t equals_col) {
  origin_col = equals_col;
  move_to(origin_row + middle_row, origin_col + 1);
  put("＝");
  origin_col = static_cast<std::int16_t>(equals_col + 2);
}

namespace {

bool fits_slot(std::int64_t value) { return value >= smallest_shown && value <= largest_shown; }

bool operand_fits(const figure_operand& operand) {
  return fits_slot(operand.whole) && fits_slot(operand.denominator) &&
         fits_slot(operand.numerator);
}

}  // namespace

bool figure_fits(const figure_numbers& figure, int origin_col) {
  const bool pair = figure.kind == figure_pair || figure.kind == figure_pair_one_whole;
  if (!operand_fits(figure.first) || (pair && !operand_fits(figure.second))) return false;
  return origin_col + figure_columns(figure) <= screen_columns;
}

}  // namespace sansu
