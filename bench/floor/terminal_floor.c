/* The floor for the terminal front end: what any ncursesw program on this
   machine needs to draw the menu sansu draws and wait for one key, read as
   sansu reads its keys: one byte from standard input, curses' own key
   decoding left off, and an Escape told from the start of a key's sequence
   by waiting 25 ms for more. */
#include <locale.h>
#include <poll.h>
#include <unistd.h>
#include <wchar.h>
#include <curses.h>

/* The menu's rows as the program shows them. */
#include "floor_screens.h"

int main(void) {
  char key;
  int row;
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  initscr();
  cbreak();
  noecho();
  for (row = 0; row < floor_menu_row_count; ++row) mvaddwstr(row, 0, floor_menu_rows[row]);
  refresh();
  if (read(STDIN_FILENO, &key, 1) == 1 && key == 27) {
    struct pollfd more = {STDIN_FILENO, POLLIN, 0};
    poll(&more, 1, 25);
  }
  endwin();
  return 0;
}
