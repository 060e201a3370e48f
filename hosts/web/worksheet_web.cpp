// Printed worksheets in the web page: the same document as
// `sansu --worksheet`, built by the same code, handed to the page's script
// (hosts/web/worksheet.js) a buffer at a time. Nothing leaves the device.
#include <emscripten.h>

#include <cstdint>
#include <string_view>

#include "console/host.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "worksheet/html.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

// The title's, the code's and the topic's UTF-8 bytes, written here by
// the script before each call: the longest title, the longest code, then
// the topic's romaji name.
constexpr int title_capacity = 4 * largest_title_characters;
constexpr int topic_capacity = 16;
char words[title_capacity + code_longest + topic_capacity];

// The choice whose romaji name (topics.h) the page gave; false for none.
bool choice_of(std::string_view romaji, int& choice) {
  for (choice = 0; choice < topic_choice_count; ++choice) {
    if (choice_words(choice).romaji == romaji) return true;
  }
  return false;
}

// clang-format off
EM_JS(void, page_document_write, (const char* bytes, int length), {
  Module.documentChunks.push(HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

}  // namespace

void host_document_write(const char* bytes, std::size_t length) {
  page_document_write(bytes, static_cast<int>(length));
}

}  // namespace sansu

// Where the script writes the title and the code.
extern "C" EMSCRIPTEN_KEEPALIVE char* sansu_worksheet_words() { return sansu::words; }

// Writes the document of these choices (as the command line's: paper 0
// A4, 1 B5; the title, the code and the topic's romaji name in the words
// above). No code: a fresh one; a count of 0: a full page, as without
// --count. Returns 0 when a choice is out of range,
// with nothing written; else the pages written.
extern "C" EMSCRIPTEN_KEEPALIVE int sansu_worksheet(int level, int count, int versions, int answers,
                                                    int paper, int title_length, int code_length,
                                                    int topic_length) {
  using namespace sansu;
  int topic = 0;
  if (topic_length < 0 || topic_length > topic_capacity ||
      !choice_of(std::string_view(words + title_capacity + code_longest,
                                  static_cast<std::size_t>(topic_length)),
                 topic) ||
      level < 1 || level > choice_levels(topic) ||
      count < 0 || count > largest_problem_count || versions < 1 ||
      versions > largest_version_count || (paper != paper_a4 && paper != paper_b5) ||
      title_length < 0 || title_length > title_capacity || code_length < 0 ||
      code_length > code_longest) {
    return 0;
  }
  const std::string_view title(words, static_cast<std::size_t>(title_length));
  char code[code_capacity];
  std::string_view chosen(words + title_capacity, static_cast<std::size_t>(code_length));
  if (!title.empty() && check_title(title, largest_title_characters) != title_fine) return 0;
  if (chosen.empty()) {
    make_code(host_entropy(), code);
    chosen = code;
  } else if (!code_is_valid(chosen)) {
    return 0;
  }
  // No problem twice on a sheet, nor the same sheet twice in a set.
  if (count == 0) count = full_sheet_count(topic, level, static_cast<paper_size>(paper));
  if (count > most_sheet_problems(topic, level) ||
      versions > most_different_sheets(topic, level, count)) {
    return 0;
  }
  const worksheet_request request = {
      topic, level, count, versions, answers != 0, static_cast<paper_size>(paper), title, chosen};
  write_worksheet(request);
  return worksheet_pages(request);
}
