// What the files of the POSIX host share: which front end shows the
// console, and the host's start and way out.
#pragma once

#include "shell/console/host.h"

namespace sansu {

enum front_end { front_none, front_stream, front_terminal };

// front_none until posix_start.
extern front_end active_front;

// Sets the locale, reads the command line, installs the signal handlers,
// prepares the keyboard and chooses the front end from standard output.
void posix_start(int argc, char** argv);
// Before a wait for a key: the stream is flushed, the terminal drawn.
void posix_show();
// Flushes the output and gives the terminal back as it was. Safe to call
// more than once.
void posix_restore();

// What posix_restore gives back without touching the terminal's output:
// the terminal's mode and the descriptors' flags. Safe in a signal handler.
void posix_restore_at_once();

// One line on standard error: output could not be written (a full disk,
// a closed pipe), with the system's reason for `error`.
void say_write_error(int error);

}  // namespace sansu
