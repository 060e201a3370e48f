// The command line of the POSIX host.
#pragma once

namespace sansu {

// Set by --practice (-p): the host runs practice instead of the menu.
extern bool practice_asked;

// Reads the options, after the locale is set. --help and --version are
// answered on standard output and end the program; an unknown option or an
// operand gets one line on standard error and exit status 2.
void read_command_line(int argc, char** argv);

}  // namespace sansu
