// Signals: the handlers only note what arrived; the program acts on it at
// its next wait or output.
#pragma once

namespace sansu {

void signals_install();
// Acts on what arrived: SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program
// after giving the terminal back; SIGTSTP gives it back and stops the job;
// SIGCONT takes it again and draws the screen anew; SIGWINCH redraws at the
// new size.
void act_on_signals();
// Waits until fd is ready for `events` (poll's), up to timeout_ms (forever
// when negative), acting on signals meanwhile. False on a timeout, and on
// the way out once a signal ends the program and fd is not ready at once.
bool wait_ready(int fd, short events, int timeout_ms);
// The program is ending anyway: from here on signals are only noted, and
// held back except while waiting, so that none cuts the way out short.
void hold_ending_signals();
// Around every output to the terminal and change of its mode: a signal that
// ends the program meanwhile waits briefly for the terminal to take the
// output, then ends it with only the terminal's mode given back.
void terminal_output_begin();
void terminal_output_end();
// Ends the program by the ending signal noted on the way out, if one was.
void end_by_noted_signal();

}  // namespace sansu
