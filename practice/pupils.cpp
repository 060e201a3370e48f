#include "practice/pupils.h"

#include <cstring>

#include "console/console.h"
#include "console/host.h"
#include "figures/figures.h"

namespace sansu {

namespace {

// The list in two columns of this many rows.
constexpr int list_rows = 18;
constexpr int list_top = 3;

// A line as a number 0 to 99: its digits, spaces around them; -1 for
// anything else.
int line_number(const char* line) {
  int value = -1;
  const char* p = line;
  while (*p == ' ') ++p;
  for (; *p >= '0' && *p <= '9' && value < 100; ++p) value = (value < 0 ? 0 : value * 10) + (*p - '0');
  while (*p == ' ' || *p == '\n') ++p;
  return *p == '\0' ? value : -1;
}

// A lead byte of a two-byte character of code page 932.
bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A typed name without the spaces around it (the input method's
// full-width space too): its characters counted, -1 when it holds a control
// character or a character cut in two.
int trimmed_name(const char* line, char (&name)[pupil_name_bytes]) {
  const int length = static_cast<int>(std::strlen(line));
  int kept = 0;
  int end = 0;
  int characters = 0;
  int named = 0;
  bool started = false;
  for (int i = 0; i < length;) {
    const auto c = static_cast<unsigned char>(line[i]);
    const int width = lead_byte(c) ? 2 : 1;
    if (i + width > length || (c < 0x20 && c != '\n')) return -1;
    const bool blank = c == ' ' || c == '\n' || (c == 0x81 && line[i + 1] == '\x40');
    if (!(blank && !started)) {
      started = true;
      ++characters;
      if (kept + width < pupil_name_bytes) {
        std::memcpy(name + kept, line + i, static_cast<std::size_t>(width));
        kept += width;
      }
      if (!blank) {
        end = kept;
        named = characters;
      }
    }
    i += width;
  }
  name[end] = '\0';
  return named;
}

// A line typed: false on Escape; the end of the input ends the program, as
// at every other question.
bool read_answer_line(char (&line)[256]) {
  const line_end end = read_line(line, sizeof line);
  if (end == line_end_of_input) end_program(0);
  return end == line_enter;
}

// The name of a new pupil, chosen; false on Escape.
bool new_pupil() {
  const char* problem = "";
  for (;;) {
    clear_screen();
    put("あたらしく はじめる\n\n");
    put("なまえを 入れて、Enter を おしましょう（１０字まで）。\n");
    put("やめるときは Esc です。\n\n");
    put("%s\n\n＞", problem);
    char line[256];
    if (!read_answer_line(line)) return false;
    char name[pupil_name_bytes];
    const int characters = trimmed_name(line, name);
    if (characters == 0) {
      problem = "";
      continue;
    }
    if (characters < 0 || characters > pupil_name_characters) {
      problem = "なまえは １０字までに しましょう。";
      continue;
    }
    // A name on the list already is that pupil.
    for (int i = 0; i < host_pupil_count(); ++i) {
      char known[pupil_name_bytes];
      host_pupil_name(i, known);
      if (std::strcmp(known, name) == 0) {
        host_pupil_choose(i);
        return true;
      }
    }
    if (host_pupil_add(name)) return true;
    problem = "なまえを 書きこめません。先生に きいてください。";
  }
}

// The chooser: the pupils by number, 0 for a new one. False on Escape.
bool chooser() {
  const char* problem = "";
  for (;;) {
    const int count = host_pupil_count();
    clear_screen();
    put("だれが れんしゅう しますか？");
    for (int i = 0; i < count; ++i) {
      char name[pupil_name_bytes];
      host_pupil_name(i, name);
      move_to(list_top + i % list_rows, i < list_rows ? 3 : 43);
      if (i + 1 < 10) put("　");
      put_wide_number(i + 1);
      put("　%s", name);
    }
    const int row = list_top + (count < list_rows ? count : list_rows) + 1;
    move_to(row, 3);
    put("　０　あたらしく はじめる");
    move_to(row + 2, 1);
    put("ばんごうを 入れて、Enter を おしましょう。%s", problem);
    move_to(row + 4, 1);
    put("＞");
    char line[256];
    if (!read_answer_line(line)) return false;
    const int number = line_number(line);
    if (number >= 1 && number <= count) {
      host_pupil_choose(number - 1);
      return true;
    }
    problem = "";
    if (number != 0) continue;
    if (count >= most_pupils) {
      problem = "（これより 多くは ふやせません。）";
      continue;
    }
    if (new_pupil()) return true;
  }
}

}  // namespace

bool choose_first_pupil() {
  if (host_pupil_given()) return true;
  // Once a pupil is named here, others may practise here too: ask. The
  // machine's own record alone is the one pupil it has always had.
  const int count = host_pupil_count();
  if (count == 1 && host_pupil_own(0)) host_pupil_choose(0);
  return count == 0 || (count == 1 && host_pupil_own(0)) || chooser();
}

bool choose_pupil() { return chooser(); }

// The machine's own record alone needs no name: nobody else practises here.
void practising_name(char (&name)[pupil_name_bytes]) {
  name[0] = '\0';
  const int chosen = host_pupil_chosen();
  if (chosen < 0 || (host_pupil_count() == 1 && host_pupil_own(0))) return;
  host_pupil_name(chosen, name);
}

}  // namespace sansu
