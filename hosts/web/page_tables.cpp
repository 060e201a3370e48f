// Writes what the page takes from the program's own tables, as one JSON
// object on standard output: the console's rows and columns
// (console/geometry.h) and the topics of practice (practice/topics.h).
// Built for node beside the module and run when the page is put together;
// hosts/web/inline_page.mjs puts its output in front of the page's script
// as `pageTables`. Its text is UTF-8, as the page's is.
#include <cstdio>
#include <string_view>

#include "console/geometry.h"
#include "practice/topics.h"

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
    std::printf(", \"levels\": %d}", choice_levels(choice));
  }
  std::fputs("]}\n", stdout);
  return 0;
}
