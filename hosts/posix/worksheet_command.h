// sansu --worksheet: the printed worksheet's document on standard output.
#pragma once

namespace sansu {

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

}  // namespace sansu
