// The class report: the records of practice of any number of pupils read
// back (the terminal's tab-separated record and the page's CSV file, in any
// order, an answer read twice counted once) and written as one HTML
// document for the teacher: each pupil's level in each topic, the steps the
// class misses most with an example of each, the weeks' progress, and a
// page for each pupil to hand to the family.
//
// The host reads the files and hands their lines over one file at a time;
// the document goes out through host_document_write (console/host.h),
// and every line that could not be read is said through host_report_note.
// The engine keeps everything in fixed tables (report_limits below); what
// does not fit in them is named and left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sansu {

// The tables' limits. The terminal's are larger than a school district
// needs; the page, which reports on a class's files, keeps smaller ones
// (its build defines SANSU_REPORT_SMALL).
#ifdef SANSU_REPORT_SMALL
constexpr std::int32_t report_most_answers = 300'000;
constexpr std::int32_t report_most_pupils = 2'000;
constexpr std::int32_t report_most_files = 1'000;
#else
constexpr std::int32_t report_most_answers = 12'000'000;
constexpr std::int32_t report_most_pupils = 20'000;
constexpr std::int32_t report_most_files = 20'000;
#endif
// The weeks charted: the last ones of the records' span.
constexpr int report_most_weeks = 104;
// A pupil's name: at most this many characters (UTF-8).
constexpr int report_name_characters = 20;
// The longest line read; a longer one is named and left out.
constexpr int report_longest_line = 4096;

// One line for the teacher (a line of a file that could not be read, a
// limit reached), without its line feed, in UTF-8, its file name's bytes
// that are not printable written as \xNN.
void host_report_note(const char* text, std::size_t length);

// A fresh report: no file read.
void report_start();
// The next file, by the name the teacher gave it (a path, or "-" for
// standard input); false when the table of files is full (the file is then
// named and not read).
bool report_file_begin(std::string_view name);
// The file's next bytes, as read: its lines handed on as each ends (a line
// longer than report_longest_line is named and left out).
void report_bytes(const char* bytes, std::size_t length);
// The file could not be opened or read (`reason` in the system's words):
// named, and counted as not read.
void report_file_failed(std::string_view reason);
// The end of the file begun last; a last line without its line feed is
// read as it stands.
void report_file_end();
// True when some file gave at least one answer (else the exit status is 2
// and no document is written).
bool report_has_answers();
// The whole document, through host_document_write.
void report_write();

}  // namespace sansu
