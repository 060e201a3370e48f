#include "hosts/posix/signals.h"

#include <signal.h>

#include <cstring>

#include "hosts/posix/posix_host.h"
#include "shell/console/console.h"
#include "hosts/posix/terminal_front.h"

namespace sansu {

namespace {

volatile sig_atomic_t ending_signal = 0;
volatile sig_atomic_t resized = 0;

void note_ending(int number) { ending_signal = number; }
void note_resize(int) { resized = 1; }

#if !defined(__SANITIZE_ADDRESS__)
// A crash: give the terminal back as far as still possible, then die of the
// same signal. Not async-signal-safe, a best effort only.
void on_crash(int number) {
  terminal_stop();
  posix_restore();
  ::signal(number, SIG_DFL);
  ::raise(number);
}
#endif

void set_ending_mask(int how) {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGWINCH);
  ::sigprocmask(how, &ending, nullptr);
}

void handle(int number, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the flag is seen
  ::sigaction(number, &action, nullptr);
}

}  // namespace

void signals_install() {
  handle(SIGINT, note_ending);
  handle(SIGTERM, note_ending);
  handle(SIGHUP, note_ending);
  handle(SIGWINCH, note_resize);
  ::signal(SIGPIPE, SIG_IGN);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizers report crashes themselves; only the plain build restores here.
  handle(SIGSEGV, on_crash);
  handle(SIGBUS, on_crash);
  handle(SIGFPE, on_crash);
  handle(SIGILL, on_crash);
  handle(SIGABRT, on_crash);
#endif
}

void act_on_signals() {
  const int number = ending_signal;
  if (number == 0) return;
  ending_signal = 0;
  console_end();
  posix_restore();
  ::signal(number, SIG_DFL);
  ::raise(number);  // held back by posix_restore until the mask opens
  set_ending_mask(SIG_UNBLOCK);
}

void hold_ending_signals() { set_ending_mask(SIG_BLOCK); }

bool take_resize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

}  // namespace sansu
