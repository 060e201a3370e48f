// One class report made in-process from fuzzed bytes: the input is split
// into files at each byte 0x00 (up to a few), each handed to the report's
// engine as a file of records, and the document written to memory.
#pragma once

#include <cstddef>
#include <string>

namespace sansu_fuzz {

// Reads the files and writes the report. Empty when the document is whole
// (it begins and ends as an HTML document, and is UTF-8 throughout) or when
// no answer could be read; else the first fault found.
std::string run_report_input(const char* bytes, std::size_t length);

}  // namespace sansu_fuzz
