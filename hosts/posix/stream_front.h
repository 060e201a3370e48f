// The stream front end: when standard output is not a terminal, the
// program's bytes go there exactly as produced.
#pragma once

#include <cstddef>

namespace sansu {

void stream_write(const char* bytes, std::size_t length);
void stream_flush();

}  // namespace sansu
