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

static const wchar_t* const rows[] = {
    L"１）素　　　数", L"２）最小公倍数", L"３）最大公約数", L"４）約　　　分",
    L"５）通　　　分", L"６）た　し　算", L"７）ひ　き　算", L"＞",
};

int main(void) {
  char key;
  int row;
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  initscr();
  cbreak();
  noecho();
  for (row = 0; row < 8; ++row) mvaddwstr(row, 0, rows[row]);
  refresh();
  if (read(STDIN_FILENO, &key, 1) == 1 && key == 27) {
    struct pollfd more = {STDIN_FILENO, POLLIN, 0};
    poll(&more, 1, 25);
  }
  endwin();
  return 0;
}
