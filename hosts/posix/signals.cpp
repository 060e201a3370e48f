#include "hosts/posix/signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "hosts/posix/posix_host.h"

namespace sansu {

namespace {

volatile sig_atomic_t ending_signal = 0;
volatile sig_atomic_t stop_wanted = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
// Set on the way out: from then on signals are only noted.
bool leaving = false;
// Set while curses writes to the terminal, and while the terminal's mode is
// changed after its output has drained.
volatile sig_atomic_t terminal_writing = 0;
volatile sig_atomic_t grace_running = 0;

// How long the terminal may take no output once a signal is to end the
// program: a write to a terminal that reads nothing blocks for good.
constexpr int grace_ms = 50;

void start_grace() {
  itimerval once{};
  once.it_value.tv_usec = grace_ms * 1000;
  ::setitimer(ITIMER_REAL, &once, nullptr);
  grace_running = 1;
}

void note_ending(int number) {
  ending_signal = number;
  if (terminal_writing != 0) start_grace();
}

// Dies of the signal as its default action would, without a core dump: a
// pupil's Ctrl-\ leaves no file behind. Only async-signal-safe calls, so
// that the grace's end can die here too.
[[noreturn]] void die_of(int number) {
  if (number == SIGQUIT) {
    rlimit none{};
    if (::getrlimit(RLIMIT_CORE, &none) == 0) {
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_CORE, &none);
    }
#if defined(__linux__)
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);  // also when cores go to a program
#endif
  }
  ::signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  ::raise(number);  // held back while posix_restore keeps the mask closed
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::_Exit(128 + number);
}

// The grace is over and the terminal still takes no output: its screen
// cannot be given back, its mode can. Only async-signal-safe calls here.
void on_grace_over(int) {
  grace_running = 0;
  const int number = ending_signal;
  if (terminal_writing == 0 || number == 0) return;
  posix_restore_at_once();
  die_of(number);
}
void note_stop(int) { stop_wanted = 1; }
void note_continue(int) { continued = 1; }
void note_resize(int) { resized = 1; }

#if !defined(__SANITIZE_ADDRESS__)
// A crash: give the terminal back as far as still possible, then die of the
// same signal. Not async-signal-safe, a best effort only.
void on_crash(int number) {
  posix_restore();
  ::signal(number, SIG_DFL);
  ::raise(number);
}
#endif

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGQUIT);
  return set;
}

// Every signal whose handler only notes it.
sigset_t noted_signals() {
  sigset_t set = ending_signals();
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

// Takes the signals of `these` out of `mask`.
void let_in(sigset_t& mask, const sigset_t& these) {
  for (int number = 1; number < NSIG; ++number)
    if (sigismember(&these, number) == 1) sigdelset(&mask, number);
}

bool anything_noted() {
  return ending_signal != 0 || stop_wanted != 0 || continued != 0 || resized != 0;
}

// An ending signal has no SA_RESTART: a blocked read or write returns and
// the note is seen. The others restart what they interrupt, so that the
// terminal's mode and curses' output are not cut short by a resize or a
// continue.
void handle(int number, void (*handler)(int), bool restart) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  ::sigaction(number, &action, nullptr);
}

[[noreturn]] void end_by_signal() {
  const int number = ending_signal;
  leaving = true;
  posix_leave();
  die_of(number);
}

// Ctrl-Z: the terminal is given back as it was before the program, then the
// job stops as it would by default. SIGCONT takes the terminal again.
void stop_as_job() {
  posix_suspend();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigset_t before;
  ::sigprocmask(SIG_UNBLOCK, &only, &before);
  ::raise(SIGTSTP);  // stops here until continued
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  handle(SIGTSTP, note_stop, true);
  continued = 1;
}

}  // namespace

void signals_install() {
  // A parent may leave signals blocked (SIGALRM blocked would keep the
  // grace from ever ending); the program starts with none blocked.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  handle(SIGINT, note_ending, false);
  handle(SIGTERM, note_ending, false);
  handle(SIGHUP, note_ending, false);
  handle(SIGQUIT, note_ending, false);
  handle(SIGTSTP, note_stop, true);
  handle(SIGCONT, note_continue, true);
  handle(SIGWINCH, note_resize, true);
  handle(SIGALRM, on_grace_over, false);
  // SIGTTIN and SIGTTOU keep their default: in the background the program
  // stops at its first read or change of the terminal, as a job should.
  ::signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of
  // killing the program: the record says it cannot be written, the
  // worksheet's output says its write error, and the terminal is given back.
  ::signal(SIGXFSZ, SIG_IGN);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizers report crashes themselves; only the plain build restores here.
  handle(SIGSEGV, on_crash, false);
  handle(SIGBUS, on_crash, false);
  handle(SIGFPE, on_crash, false);
  handle(SIGILL, on_crash, false);
  handle(SIGABRT, on_crash, false);
#endif
}

void act_on_signals() {
  if (leaving) return;
  if (ending_signal != 0) end_by_signal();
  if (stop_wanted != 0) {
    stop_wanted = 0;
    stop_as_job();
    if (ending_signal != 0) end_by_signal();  // killed while stopped
  }
  if (continued != 0) {
    // Raw mode again (in the background this stops the job until it is
    // brought back), then the whole screen at the terminal's size now.
    continued = 0;
    posix_resume();
    if (ending_signal != 0) end_by_signal();
    resized = 1;
  }
  if (resized != 0) {
    resized = 0;
    posix_redraw();
  }
}

bool wait_ready(int fd, short events, int timeout_ms) {
  const sigset_t noted = noted_signals();
  for (;;) {
    act_on_signals();
    // Signals are let in only inside ppoll, so none can arrive between the
    // look at the notes and the wait.
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &noted, &before);
    if (!leaving && anything_noted()) {
      ::sigprocmask(SIG_SETMASK, &before, nullptr);
      continue;
    }
    sigset_t open = before;
    if (!leaving) {
      let_in(open, noted);
    } else if (ending_signal == 0) {
      let_in(open, ending_signals());  // on the way out only these cut a wait short
    }
    // Once a signal ends the program, a wait on the way out takes only what
    // is ready now.
    const int wait_ms = leaving && ending_signal != 0 ? 0 : timeout_ms;
    timespec limit{wait_ms / 1000, static_cast<long>(wait_ms % 1000) * 1000000L};
    pollfd wanted{fd, events, 0};
    const int ready = ::ppoll(&wanted, 1, wait_ms < 0 ? nullptr : &limit, &open);
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (error != EINTR) return true;  // the read or write that follows reports it
    if (leaving && ending_signal != 0) return false;
  }
}

void hold_ending_signals() {
  leaving = true;
  const sigset_t noted = noted_signals();
  ::sigprocmask(SIG_BLOCK, &noted, nullptr);
}

void terminal_output_begin() {
  terminal_writing = 1;
  if (ending_signal != 0 && grace_running == 0) start_grace();
}

void terminal_output_end() {
  terminal_writing = 0;
  if (grace_running != 0) {
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    grace_running = 0;
  }
}

void end_by_noted_signal() {
  if (ending_signal != 0) die_of(ending_signal);
}

}  // namespace sansu
