/* The floor for the stream front end: what any C program on this machine
   needs to set the locale, write the bytes sansu writes up to its menu, read
   one byte (Escape) and write the last bytes. */
#include <locale.h>
#include <unistd.h>

static const char menu[] =
    "\033)0\033[>1h\033[2J\202P\201j\221f\201@\201@\201@\220\224\n"
    "\202Q\201j\215\305\217\254\214\366\224{\220\224\n"
    "\202R\201j\215\305\221\345\214\366\226\361\220\224\n"
    "\202S\201j\226\361\201@\201@\201@\225\252\n"
    "\202T\201j\222\312\201@\201@\201@\225\252\n"
    "\202U\201j\202\275\201@\202\265\201@\216Z\n"
    "\202V\201j\202\320\201@\202\253\201@\216Z\n"
    "\201\204";
static const char last[] = "\033[>1l";

int main(void) {
  char key;
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  if (write(STDOUT_FILENO, menu, sizeof menu - 1) < 0) return 1;
  if (read(STDIN_FILENO, &key, 1) < 0) return 1;
  if (write(STDOUT_FILENO, last, sizeof last - 1) < 0) return 1;
  return 0;
}
