// The terminal front end: shows the screen model on a real terminal with
// ncursesw, in the user's locale.
#pragma once

namespace sansu {

// Refuses, before anything of the terminal is changed, a locale whose
// encoding cannot show Japanese, an unknown terminal type and a terminal that
// cannot move the cursor: one line on standard error, exit status 1.
void terminal_refuse_unusable();
// Starts curses on standard output.
void terminal_start();
// Shows the model as it stands now, cursor included; or, on a terminal
// smaller than 80 by 24, a message that asks for a larger one.
void terminal_render();
// True while the terminal is too small for the screen (and shows the
// message that asks for a larger one).
bool terminal_too_small();
// The terminal was resized, or is taken again after a stop: take its size
// now and draw everything anew, all at once.
void terminal_resize();
// Leaves curses for a while (the job stops); terminal_resize comes back.
void terminal_suspend();
// Ends curses and gives the terminal back. Safe to call more than once,
// and without a start.
void terminal_stop();

}  // namespace sansu
