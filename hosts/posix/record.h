// The record of practice answers on POSIX: a file of lines under
// $XDG_STATE_HOME/sansu/ (else ~/.local/state/sansu/).
#pragma once

namespace sansu {

// The record's file name inside the directory sansu/.
constexpr const char* record_file_name = "record.tsv";

// A longer record is read back from its last lines that fit in this many
// bytes (some 15,000 answers): the start of practice costs no more, however
// long the record grows.
constexpr long record_tail_bytes = 1L << 20;

}  // namespace sansu
