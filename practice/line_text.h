// The lines a pupil reads, written into a fixed buffer: a line's text with
// its blanks ("%s") filled by the writer's caller, numbers in full-width
// digits, what does not fit left out. Pure: nothing here draws.
#pragma once

#include <cstdint>

namespace sansu {

// The most bytes of a line, its NUL included.
constexpr int line_capacity = 160;

struct line_writer {
  char* out;         // line_capacity bytes
  int at;            // bytes written
  const char* rest;  // what is left of the line being filled
};

// A writer of the line into out, from its start.
line_writer start_line(const char* line, char (&out)[line_capacity]);
// Copies the line up to its next blank and steps over it: true when a
// blank is to be filled now, false at the end of the line (then ended
// with its NUL).
bool write_to_blank(line_writer& w);

void add_byte(line_writer& w, char c);
void add_text(line_writer& w, const char* text);
// A number in full-width digits: "１２".
void add_wide(line_writer& w, std::int64_t value);
// "７／６".
void add_fraction(line_writer& w, std::int64_t numerator, std::int64_t denominator);

}  // namespace sansu
