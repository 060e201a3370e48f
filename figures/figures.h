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

// Empty slots, no number text, the origin at 0: as at program start.
void figures_reset();

void set_wide_number(number_slot& slot, std::int32_t value);
// The same full-width digits written at the cursor, outside the slots.
void put_wide_number(std::int32_t value);

// The slots are told apart by their first character's trail byte: "０" reads
// as zero, "１" to "９" and "－" as non-zero, the empty text as neither.
bool reads_as_zero(const number_slot& slot);
bool reads_as_nonzero(const number_slot& slot);

// One "＝" on the middle row of the band, in column equals_col + 1; the
// next figure starts two columns further on (origin_col = equals_col + 2).
void equals_step(std::int16_t equals_col);
// The equals step of a working: "＝" in column 39, its figure from column 41.
constexpr std::int16_t working_equals_col = 38;
constexpr std::int16_t working_figure_col = working_equals_col + 2;

// The rows of a figure below origin_row, and the distance from one band of
// a working to the next.
constexpr int numerator_row = 1;
constexpr int middle_row = 2;
constexpr int denominator_row = 3;
constexpr int band_rows = 4;

// Bars in graphic mode, from ESC ")3" to ESC ")0": the text in front, a
// bar of `first` segments, the text between, a bar of `second` segments,
// the text behind. The texts are ASCII, all that graphic mode shows besides.
void draw_bars(const char* front, int first, const char* between, int second,
               const char* behind);

// The numbers one figure shows, in the slots' roles; a pair's second
// operand in `second`.
enum figure_kind : std::uint8_t { figure_pair, figure_pair_one_whole, figure_fraction, figure_whole };
struct figure_operand {
  std::int64_t whole;
  std::int64_t denominator;
  std::int64_t numerator;
};
struct figure_numbers {
  figure_kind kind;
  figure_operand first;
  figure_operand second;
};

// True when the figure can be drawn with its first column at origin_col + 1:
// every number it fills into a slot fits there (-99999 to 999999), and
// none of its rows runs past the last column of the screen.
bool figure_fits(const figure_numbers& figure, int origin_col);
// The columns of a figure's widest row, counted from its first column: the
// figure drawn with every piece counted instead of written. Nothing of the
// slots changes.
int figure_columns(const figure_numbers& figure);
// Where a figure's bars start, counted from its first column (0): a
// fraction's one, a pair's two, none for a whole number; each is
// bar_columns wide. Returns how many there are; measured as figure_columns
// measures.
constexpr int bar_columns = 6;
int figure_bar_starts(const figure_numbers& figure, int (&starts)[2]);

// Fills the slots the figure shows and draws it at the origin as it
// stands; the pairs with "－" when minus is set.
void draw_figure(const figure_numbers& figure, bool minus);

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
