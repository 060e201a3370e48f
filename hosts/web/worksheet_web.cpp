// Printed worksheets in the web page: the same document as
// `sansu --worksheet`, built by the same code, handed to the page's script
// (hosts/web/worksheet.js) a buffer at a time. Nothing leaves the device.
#include <emscripten.h>

#include <cstdint>
#include <string_view>

#include "console/host.h"
#include "practice/problems.h"
#include "worksheet/html.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

// The title's and the code's UTF-8 bytes, written here by the script
// before each call: the longest title, then the longest code.
constexpr int title_capacity = 4 * largest_title_characters;
char words[title_capacity + code_longest];

// clang-format off
EM_JS(void, page_document_write, (const char* bytes, int length), {
  Module.worksheetChunks.push(HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

}  // namespace

void host_document_write(const char* bytes, std::size_t length) {
  page_document_write(bytes, static_cast<int>(length));
}

}  // namespace sansu

// Where the script writes the title and the code.
extern "C" EMSCRIPTEN_KEEPALIVE char* sansu_worksheet_words() { return sansu::words; }

// Writes the document of these choices (as the command line's: topic 0 to
// 5 practice's topics, 6 mixed; paper 0 A4, 1 B5; the title and the code
// in the words above, title first). No code: a fresh one. Returns 0 when a
// choice is out of range, with nothing written; else the pages written.
extern "C" EMSCRIPTEN_KEEPALIVE int sansu_worksheet(int topic, int level, int count, int versions,
                                                    int answers, int paper, int title_length,
                                                    int code_length) {
  using namespace sansu;
  if (topic < 0 || topic >= worksheet_topic_count || level < 1 || level > worksheet_levels(topic) ||
      count < 1 || count > largest_problem_count || versions < 1 ||
      versions > largest_version_count || (paper != paper_a4 && paper != paper_b5) ||
      title_length < 0 || title_length > title_capacity || code_length < 0 ||
      code_length > code_longest) {
    return 0;
  }
  const std::string_view title(words, static_cast<std::size_t>(title_length));
  char code[code_capacity];
  std::string_view chosen(words + title_capacity, static_cast<std::size_t>(code_length));
  if (!is_plain_utf8(title, largest_title_characters)) return 0;
  if (chosen.empty()) {
    make_code(host_entropy(), code);
    chosen = code;
  } else if (!code_is_valid(chosen)) {
    return 0;
  }
  const worksheet_request request = {
      topic, level, count, versions, answers != 0, static_cast<paper_size>(paper), title, chosen};
  write_worksheet(request);
  return worksheet_pages(request);
}
