// Signals: the handlers only note what arrived; the program acts on it at
// its next wait or output.
#pragma once

namespace sansu {

void signals_install();
// Ends the program if SIGINT, SIGTERM or SIGHUP arrived, after giving the
// terminal back.
void act_on_signals();
// The program is ending anyway: signals that would end it are held back
// from here on, so that none arrives halfway through the way out.
void hold_ending_signals();
// True once after the terminal was resized.
bool take_resize();

}  // namespace sansu
