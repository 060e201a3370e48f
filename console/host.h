// What the program asks of the machine it runs on. Each host (the POSIX
// terminal and stream, the web page, memory for the tests) implements these
// free functions once; the build links exactly one of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/keys.h"

namespace sansu {

// The next key. When none is waiting the host first shows the screen as it
// stands (draws it, or sends on what the stream holds), then waits. False
// at the end of input.
bool host_next_key(typed_key& key);

// True when keys are typed one at a time (the program echoes and edits the
// line itself); false for a stream of bytes, where every byte up to the
// line feed belongs to the line and each byte is a key as it is.
bool host_keys_typed();

// Drops keys typed ahead of the program.
void host_discard_keys();

// The console's bytes, exactly as the program wrote them, after the screen
// model has taken them.
void host_write(const char* bytes, std::size_t length);

// Gives back what the host took (the terminal's mode, its screen) and ends
// the program with this exit status.
[[noreturn]] void host_finish(int status);

// ---- What the documents need of the machine ----

// A document's bytes (a worksheet, a report: UTF-8 HTML), in order, beside
// the console: the host takes them; a write that fails is the host's to
// note and report when the document is done.
void host_document_write(const char* bytes, std::size_t length);

// ---- What practice needs of the machine ----

// The local date and time, for the record.
struct host_date_time {
  std::int32_t year, month, day, hour, minute, second;
};
void host_local_time(host_date_time& time);

// A count of milliseconds that only moves forward, for the time an answer
// took. It wraps after about 49 days: take differences of two counts as
// unsigned values.
std::uint32_t host_milliseconds();

// 64 fresh random bits, for the code of a round nobody chose.
std::uint64_t host_entropy();

// The record of practice answers: a plain text file of lines (or what the
// host keeps instead), one line an answer.
//
// Appends one line, given without its line feed, as a whole: two programs
// writing at once interleave whole lines. False when it could not be kept;
// true also when the record is off (nothing is kept then by choice).
bool host_record_append(const char* line, std::size_t length);
// Reads the record from its first line again; from a later line of a record
// too long to read through at every start (the last lines are the ones
// the levels follow).
void host_record_rewind();
// The next line of the record, without its line ending (a line feed, or a
// carriage return and a line feed), and a zero byte behind it. A line that
// does not fit `size` or lacks its line feed (cut off while it was written)
// is skipped. False at the end of the record.
bool host_record_next_line(char* line, int size);

// The pupils who practise on this machine, each with a record of their own
// (a shared login, a class tablet). Their names are text for the screen, in
// code page 932; the host keeps them as it keeps the record.
constexpr int pupil_name_characters = 10;
constexpr int pupil_name_bytes = 2 * pupil_name_characters + 1;
constexpr int most_pupils = 36;
// The pupils known, in the order they are listed; the machine's own record,
// when it holds answers given before any pupil was named, comes first.
int host_pupil_count();
void host_pupil_name(int index, char (&name)[pupil_name_bytes]);
// The machine's own record, listed with the name of the machine (its
// login), not a pupil named here.
bool host_pupil_own(int index);
// The pupil the record is read from and kept for; -1 for the machine's own
// record, before any pupil is chosen.
int host_pupil_chosen();
// Whether the host was told whose practice this is (sansu --pupil NAME):
// then nobody is asked.
bool host_pupil_given();
void host_pupil_choose(int index);
// A new pupil of this name, chosen; false when there is no room for one
// more or their record cannot be made.
bool host_pupil_add(const char* name);

}  // namespace sansu
