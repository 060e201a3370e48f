// What must hold of the screen model after any bytes whatever: the cursor on
// the screen, and every full-width character whole, in two neighbouring
// columns of one row.
#pragma once

#include <cstddef>
#include <string>

#include "console/console_parser.h"
#include "console/screen.h"

namespace sansu_fuzz {

// Empty when the screen is consistent; else the first fault found.
std::string screen_fault(const sansu::screen_state& s);
// The same for the byte parser's own state.
std::string parser_fault(const sansu::parser_state& p);

// Feeds the bytes to a fresh parser at once, then again in pieces of 1 to 16
// bytes (their lengths drawn from the bytes, so that escape sequences and
// two-byte characters are cut anywhere), checking the screen and the parser
// after every piece. Empty when everything held and both ways left the same
// screen; else the first fault.
std::string parser_input_fault(const char* bytes, std::size_t size);

}  // namespace sansu_fuzz
