// What the parts of the console layer share among themselves; the rest of
// the program uses console/console.h only.
#pragma once

#include <cstddef>

namespace sansu {

// Raw bytes through the screen model and on to the host.
void console_write(const char* bytes, std::size_t length);

}  // namespace sansu
