// Signals: the handlers only note what arrived; the program acts on it at
// its next wait or output (act_on_signals, in posix_host.h).
#pragma once

namespace sansu {

// Starts from no blocked signal and installs the handlers.
void signals_install();
// The program is ending anyway: from here on signals are only noted, and
// held back except while waiting, so that none cuts the way out short.
void hold_ending_signals();
// Ends the program by the ending signal noted on the way out, if one was.
void end_by_noted_signal();

}  // namespace sansu
