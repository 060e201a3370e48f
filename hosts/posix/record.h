// The record of practice answers on POSIX: a file of lines under
// $XDG_STATE_HOME/sansu/ (else ~/.local/state/sansu/).
#pragma once

namespace sansu {

// The record's file name inside the directory sansu/.
constexpr const char* record_file_name = "record.tsv";

}  // namespace sansu
