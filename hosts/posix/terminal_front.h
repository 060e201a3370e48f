// The terminal front end: shows the screen model on a real terminal with
// ncursesw, in the user's locale.
#pragma once

namespace sansu {

// Starts curses on standard output. On a terminal that cannot move the
// cursor it says so on standard error and ends the program with status 1.
void terminal_start();
// Shows the model as it stands now, cursor included; or, on a terminal
// smaller than 80 by 24, a message that asks for a larger one.
void terminal_render();
// The terminal was resized: take its new size and draw everything anew.
void terminal_resize();
// Ends curses and gives the terminal back. Safe to call more than once,
// and without a start.
void terminal_stop();

}  // namespace sansu
