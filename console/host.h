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

}  // namespace sansu
