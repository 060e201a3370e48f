// The hub of the POSIX host: what its files offer one another. Each file
// includes its own header, which declares what posix_host.cpp calls in it,
// and this one; posix_host.cpp alone includes the others and owns the
// start, the wait for a key and every way out.
#pragma once

#include "console/host.h"

namespace sansu {

enum front_end { front_none, front_stream, front_terminal };

// How the terminal draws East Asian characters of ambiguous width, such as
// the box line: width_auto asks the terminal at start.
enum ambiguous_width { width_unset, width_auto, width_narrow, width_wide };

// What the host's files share of its state.
struct posix_host_state {
  // front_none until posix_open_console.
  front_end front;
  // Set from the command line; unset leaves it to the environment
  // (SANSU_AMBIGUOUS_WIDTH), and then it is asked (terminal_front.cpp).
  ambiguous_width ambiguous;
  // False with --no-record: nothing is read or kept (record.cpp).
  bool record_kept;
};
extern posix_host_state posix;

// --- posix_host.cpp ---------------------------------------------------------

// Sets the locale and installs the signal handlers: before the command
// line is read.
void posix_start();
// For the menu and practice: prepares the keyboard and chooses the front
// end from standard output.
void posix_open_console();
// Flushes the output and gives the terminal back as it was. Safe to call
// more than once.
void posix_restore();
// What posix_restore gives back without touching the terminal's output:
// the terminal's mode and the descriptors' flags. Safe in a signal handler.
void posix_restore_at_once();
// The console's end, then everything given back: the way out of an ending
// signal, of an exit and of a failure.
void posix_leave();
// The job stops (the terminal given back as it was) and continues (taken
// again); the screen is drawn anew at the terminal's size.
void posix_suspend();
void posix_resume();
void posix_redraw();
// The one failing exit: everything given back, then "sansu: " and the
// message on standard error, and exit status 1 (or the ending signal that
// arrived meanwhile).
[[noreturn]] void posix_fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on standard error: output could not be written (a full disk,
// a closed pipe), with the system's reason for `error`.
void say_write_error(int error);

// --- what the command line sets or hands on ------------------------------

// terminal_front.cpp:
// The value of the option or the environment variable ("auto", "narrow",
// "wide"); false for any other text.
bool read_ambiguous_width(const char* text, ambiguous_width& width);

// record.cpp:
// The directory sansu/ the records are kept in, opened (made when missing)
// once; -1 when there is none the user may keep them in.
int record_directory();
// The record read and kept from now on: the file of that name in the
// directory, kept for the pupil of that name (UTF-8; empty: nobody named),
// which already holds the line naming them, or not.
void record_switch(const char* file_name, const char* name, bool named);

// pupils.cpp: the pupils of a shared login. Before practice: the login's
// own record kept under the login's name, and the pupil `asked` names
// (--pupil, in the locale's encoding; nullptr for none) chosen, added when
// new; a line on standard error and exit status 2 when that name cannot be
// a pupil's.
void start_pupils(const char* asked);

// worksheet_command.cpp: a word of the command line in UTF-8, from the
// locale's encoding; false when it cannot be converted or does not fit.
bool word_in_utf8(const char* word, char* out, std::size_t size, std::size_t& length);

// worksheet_command.cpp, sansu --worksheet: the printed worksheet's document
// on standard output.
// The options' words as given; nullptr for those not given.
struct worksheet_words {
  const char* topic;  // TOPIC[:LEVEL]
  const char* count;
  const char* versions;
  const char* seed;
  const char* title;
  const char* paper;
  bool answers;
};

// Checks every word and writes the document, then ends the program: status
// 0 when it was all written, 1 on a write error (said on standard error),
// 2 with one line on standard error and nothing written for a bad word.
[[noreturn]] void print_worksheet(const worksheet_words& words);

// report_command.cpp, sansu --report FILE...: the class report of these
// records on standard output ("-": standard input). A line on standard
// error for each file or line that could not be read; status 0 when the
// report was written, 1 on a write error, 2 with nothing written when no
// answer could be read from any file.
[[noreturn]] void print_report(int count, char** files);

// document_output.cpp: ends the program after a document on standard
// output: status 0 when all of it was written, else 1, said on standard
// error.
[[noreturn]] void finish_document();

// --- quoted.cpp -------------------------------------------------------------

// A value from outside the program (an argument, an environment variable)
// as a message on standard error shows it, so that it reaches the terminal
// neither as control bytes nor as a flood: in single quotes, the
// characters the locale prints in a column or two as they are, a quote or
// a backslash after a backslash, every other byte escaped (\a \b \t \n \v
// \f \r \e, else \xHH: a character that takes no column, such as U+202E,
// byte by byte);
// after quoted_shown characters the rest cut and its length said:
// 'aaaa…aaa'... (130000 bytes). Returns `buffer`, filled.
constexpr int quoted_shown = 64;
// Room for the longest (a character of four bytes, each escaped, shows as
// sixteen), its length note and the NUL.
constexpr int quoted_capacity = 2 + quoted_shown * 16 + 40;
const char* quoted(const char* value, char (&buffer)[quoted_capacity]);

// --- signals.cpp ------------------------------------------------------------

// Acts on what arrived: SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program
// after giving the terminal back; SIGTSTP gives it back and stops the job;
// SIGCONT takes it again and draws the screen anew; SIGWINCH redraws at the
// new size.
void act_on_signals();
// Waits until fd is ready for `events` (poll's), up to timeout_ms (forever
// when negative), acting on signals meanwhile. False on a timeout, and on
// the way out once a signal ends the program and fd is not ready at once.
bool wait_ready(int fd, short events, int timeout_ms);
// Around every output to the terminal and change of its mode: a signal that
// ends the program meanwhile waits briefly for the terminal to take the
// output, then ends it with only the terminal's mode given back.
void terminal_output_begin();
void terminal_output_end();

// --- keyboard.cpp -----------------------------------------------------------

// Standard input is the terminal standard output writes to, so that the
// terminal's answers to what is written come back as input.
bool keyboard_hears_screen();
// The column in the terminal's answer to a cursor position request
// (ESC [ row ; column R), waited for up to wait_ms. False when the keyboard
// does not hear the screen or no answer came; an answer that comes later is
// dropped wherever it arrives. Keys typed meanwhile stay for the program.
bool keyboard_cursor_column(int wait_ms, int& column);

}  // namespace sansu
