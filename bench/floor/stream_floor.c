/* The floor for the stream front end: what any C program on this machine
   needs to set the locale, write the bytes sansu writes up to its menu, read
   one byte (Escape) and write the last bytes: the program's own, from
   floor_screens.h. */
#include <locale.h>
#include <unistd.h>

#include "floor_screens.h"

int main(void) {
  char key;
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  if (write(STDOUT_FILENO, floor_start, sizeof floor_start - 1) < 0) return 1;
  if (read(STDIN_FILENO, &key, 1) < 0) return 1;
  if (write(STDOUT_FILENO, floor_last, sizeof floor_last - 1) < 0) return 1;
  return 0;
}
