/* The floor for the terminal front end: what any ncursesw program on this
   machine needs to draw the menu sansu draws and wait for one key. */
#include <locale.h>
#include <wchar.h>
#include <curses.h>

static const wchar_t* const rows[] = {
    L"１）素　　　数", L"２）最小公倍数", L"３）最大公約数", L"４）約　　　分",
    L"５）通　　　分", L"６）た　し　算", L"７）ひ　き　算", L"＞",
};

int main(void) {
  wint_t key;
  int row;
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  for (row = 0; row < 8; ++row) mvaddwstr(row, 0, rows[row]);
  refresh();
  get_wch(&key);
  endwin();
  return 0;
}
