// Writes what the page takes from the program's own tables, as one JSON
// object on standard output: the console's rows and columns
// (console/geometry.h) and the topics of practice (practice/topics.h),
// each level with what a worksheet of it holds (worksheet/sheet_layout.h).
// Built for node beside the module and run when the page is put together;
// hosts/web/inline_page.mjs puts its output in front of the page's script
// as `pageTables`. Its text is UTF-8, as the page's is.
#include <cstdio>
#include <string_view>

#include "console/geometry.h"
#include "practice/topics.h"
#include "worksheet/sheet_layout.h"

namespace {

// A JSON string: quotes and backslashes escaped; the words hold no control
// characters.
void put_string(std::string_view text) {
  std::putchar('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') std::putchar('\\');
    std::putchar(c);
  }
  std::putchar('"');
}

}  // namespace

int main() {
  using namespace sansu;
  std::printf("{\"rows\": %d, \"columns\": %d, \"topics\": [", screen_rows, screen_columns);
  for (int choice = 0; choice < topic_choice_count; ++choice) {
    const topic_words& words = choice_words(choice);
    std::fputs(choice == 0 ? "{\"romaji\": " : ", {\"romaji\": ", stdout);
    put_string(words.romaji);
    std::fputs(", \"name\": ", stdout);
    put_string(words.name);
    std::printf(", \"levels\": %d, \"ladder\": [", choice_levels(choice));
    // Each level as the worksheets' panel offers it: its description, the
    // problems of a full page on each paper, and the most a sheet may ask.
    for (int level = 1; level <= choice_levels(choice); ++level) {
      std::fputs(level == 1 ? "{\"words\": " : ", {\"words\": ", stdout);
      put_string(choice_level(choice, level).description);
      std::printf(", \"a4\": %d, \"b5\": %d, \"most\": %d}",
                  full_sheet_count(choice, level, paper_a4), full_sheet_count(choice, level, paper_b5),
                  most_sheet_problems(choice, level));
    }
    std::fputs("]}", stdout);
  }
  std::fputs("]}\n", stdout);
  return 0;
}
