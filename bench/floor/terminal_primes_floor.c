/* The floor for prime screens at the terminal: what an ncursesw program
   needs to show the screens sansu shows for menu key 1, a limit typed and a
   key at every pause. The same rows as sansu: the menu, the title and the
   prompt with the limit, then fields of 8 columns, ten to a row, and the
   pause text on row 24; each row drawn as one run of characters, only the
   rows that change, one refresh before each key. Keys are read from
   standard input without curses, as sansu reads them. */
#include <locale.h>
#include <stdint.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>
#include <curses.h>
#include "prime_sieve.h"

/* The program's own rows: the menu, the primes' title and question, the
   pause and the prompt. */
#include "floor_screens.h"

static char in[4096];
static size_t in_length, in_next;

static int key(void) {
  if (in_next == in_length) {
    ssize_t n = read(STDIN_FILENO, in, sizeof in);
    if (n <= 0) return -1;
    in_length = (size_t)n;
    in_next = 0;
  }
  return (unsigned char)in[in_next++];
}

static void show_menu(void) {
  erase();
  for (int y = 0; y < floor_menu_row_count; ++y) mvaddwstr(y, 0, floor_menu_rows[y]);
  move(floor_menu_row_count - 1, floor_prompt_columns);
  refresh();
}

/* The row being filled, as wide characters; row and column from 0. */
static wchar_t line[81];
static int row, column, wrap_pending, pauses_drawn;

static void draw_line(void) {
  move(row, 0);
  clrtoeol();
  addnwstr(line, column + wrap_pending);
}

static void put_field(const char* text, int width) {
  for (int i = 0; i < width; ++i) {
    if (wrap_pending) {
      draw_line();
      wrap_pending = 0;
      column = 0;
      ++row;
    }
    line[column] = (wchar_t)text[i];
    if (column == 79) {
      wrap_pending = 1;
    } else {
      ++column;
    }
  }
}

/* Returns 0 when Escape ended the listing. */
static int show(uint32_t prime) {
  if (column > 72 && row > 21) {
    draw_line();
    if (!pauses_drawn) mvaddwstr(23, 0, floor_pause_row);
    pauses_drawn = 1;
    move(23, floor_pause_columns);
    refresh();
    if (key() == 27) return 0;
    row = column = wrap_pending = 0;
  }
  char field[16];
  int digits;
  const char* p = prime_field(prime, field, &digits);
  put_field(p, digits);
  return 1;
}

int main(void) {
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  initscr();
  cbreak();
  noecho();
  nonl();
  show_menu();
  if (key() != '1') return endwin(), 1;
  erase();
  for (int y = 0; y < floor_title_row_count; ++y) mvaddwstr(y, 0, floor_title_rows[y]);
  refresh();
  wchar_t typed[16];
  int length = 0;
  uint32_t limit = 0;
  for (int c = key(); c != '\r' && c != '\n' && c >= 0; c = key()) {
    if (length < 15) typed[length++] = (wchar_t)c;
    limit = limit * 10 + (uint32_t)(c - '0');
    mvaddnwstr(floor_title_row_count - 1, floor_question_columns, typed, length);
    refresh();
  }
  row = 2;
  list(limit);
  draw_line();
  move(row + 1, 0);
  clrtobot();
  mvaddwstr(row + 1, 0, floor_prompt_row);
  refresh();
  if (key() == 27) show_menu();
  key();
  endwin();
  return 0;
}
