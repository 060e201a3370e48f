// The answer as the pupil types it: read key by key (or a piped line
// whole) and drawn as it comes into the figure it stands for, at the
// place where the working's first step would stand.
#pragma once

#include <cstdint>
#include <string_view>

#include "practice/topics.h"

namespace sansu {

// Blanks at the cursor over what stood there, at most a row's.
void put_blanks(int count);

// Where the next answer goes: its figure's origin, the "＝" two columns in
// front of col; the answer's form gives the figure's shape.
void place_answer(answer_form form, std::int16_t row, std::int16_t col);

// How an answer of the form placed last is typed, on the rows above the
// keys' line (or from the row set_answer_help_row gives); the cursor stays
// where it was.
void show_how_to_answer();
// The same, with a line above it saying that the text typed is no answer.
void show_not_an_answer();
// Where show_not_an_answer's line goes for the answer placed last, its
// how-to rows below it: a step's screen, whose working fills the rows
// below, says them above it.
void set_answer_help_row(int row);

// 「← ここ」 beside the answer's figure as it stands, kept there while its
// text is mended back to it (a step said wrong, to be tried again).
void mark_answer();

// Where the next step of a sum or a difference goes: drawn as a pair of
// numbers with their whole parts and the operator ("－" when minus is set)
// once a second number is begun, else as one number.
void place_step_pair(bool minus, std::int16_t row, std::int16_t col);

enum answer_end : std::uint8_t { answer_given, answer_left, answer_hint };

// Reads the answer. Keys typed one at a time are drawn into the figure as
// they come, while the text reads as the start of an answer of the form; a
// key that leaves no answer is kept too, the text then shown as
// typed with show_not_an_answer's lines until it is mended. The input
// method's "／" and "・" count as "/". Backspace takes back one, Ctrl-U
// all, Escape leaves. A pipe's line is read whole, then drawn. Ends the
// program when the input has ended. With hints, the key "?" (or a line of
// it alone) asks for a hint: answer_hint, the text typed kept.
enum answer_start : std::uint8_t {
  start_empty,    // a new answer
  start_mended,   // the text typed last, to be mended
  // The text typed last stays on the screen beside its mark; the first key
  // of text starts a new answer in its place, Backspace or Ctrl-U mends it.
  start_retyped,
};
answer_end read_answer(answer_start start, bool hints = false);

// The answer line read last, with its length; a NUL follows it.
std::string_view typed_line();

}  // namespace sansu
