// What the parts of the console layer share among themselves; the rest of
// the program uses shell/console.h only.
#pragma once

#include <cstddef>

namespace sansu {

enum front_end { front_model, front_stream, front_terminal };

// front_model until console_start: output reaches the screen model only.
extern front_end active_front;

// Raw bytes through the screen model and on to the front end.
void console_write(const char* bytes, std::size_t length);
// Before any wait for a key: the stream is flushed, the terminal drawn.
void console_before_wait();

}  // namespace sansu
