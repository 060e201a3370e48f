// What must hold of the screen model after any bytes whatever: the cursor on
// the screen, and every full-width character whole, in two neighbouring
// columns of one row.
#pragma once

#include <string>

#include "shell/console_parser.h"
#include "shell/screen.h"

namespace sansu_fuzz {

// Empty when the screen is consistent; else the first fault found.
std::string screen_fault(const sansu::screen_state& s);
// The same for the byte parser's own state.
std::string parser_fault(const sansu::parser_state& p);

}  // namespace sansu_fuzz
