// The number slots, the layout origin and the routines that draw fractions
// and whole numbers from them. The fraction exercises never print their
// numbers directly: they fill the slots with set_wide_number, set the origin
// and call a draw routine.
#pragma once

#include <cstdint>

namespace sansu {

// A slot holds the full-width Shift-JIS text of one number: up to six
// two-byte cells, then a cell of two zero bytes.
constexpr int slot_cells = 7;
using number_slot = char[2 * slot_cells];

// Whole part (A), denominator (B) and numerator (C) of operand 1 and 2.
extern number_slot A1, B1, C1, A2, B2, C2;

// Decimal text of the value being converted: six characters and a NUL.
extern char number_text[slot_cells];
extern std::int16_t fill_index;
extern std::int16_t fill_length;

// A figure takes rows origin_row + 1 to origin_row + 3, from column
// origin_col + 1.
extern std::int16_t origin_col;
extern std::int16_t origin_row;

// The values whose decimal text fits a slot.
constexpr std::int32_t smallest_shown = -99999;
constexpr std::int32_t largest_shown = 999999;

void set_wide_number(number_slot& slot, std::int32_t value);

// The slots are told apart by their first character's trail byte: "０" reads
// as zero, "１" to "９" and "－" as non-zero, the empty text as neither.
bool reads_as_zero(const number_slot& slot);
bool reads_as_nonzero(const number_slot& slot);

// One "＝" on the middle row of the band, in column equals_col + 1; the
// next figure starts two columns further on (origin_col = equals_col + 2).
void equals_step(std::int16_t equals_col);

// The byte that graphic mode (ESC ")3") shows as one bar segment.
constexpr int bar_segment = 149;

// The bar of a fraction: six graphic segments, with or without a line
// feed behind them.
void draw_bar(bool line_feed);

void draw_fraction(const number_slot& whole, const number_slot& denominator,
                   const number_slot& numerator);
void draw_whole(const number_slot& whole);

void draw_pair_plus(const number_slot& whole1, const number_slot& denominator1,
                    const number_slot& numerator1, const number_slot& whole2,
                    const number_slot& denominator2, const number_slot& numerator2);
void draw_pair_minus(const number_slot& whole1, const number_slot& denominator1,
                     const number_slot& numerator1, const number_slot& whole2,
                     const number_slot& denominator2, const number_slot& numerator2);
void draw_pair_one_whole_plus(const number_slot& whole1, const number_slot& denominator1,
                              const number_slot& numerator1, const number_slot& whole2,
                              const number_slot& denominator2,
                              const number_slot& numerator2);
void draw_pair_one_whole_minus(const number_slot& whole1, const number_slot& denominator1,
                               const number_slot& numerator1, const number_slot& whole2,
                               const number_slot& denominator2,
                               const number_slot& numerator2);

}  // namespace sansu
