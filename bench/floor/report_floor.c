/* The floor of the report benchmark: the same record files read and split
 * into fields at their tabs, commas and line feeds, the lines and fields
 * counted, nothing else: what reading the records costs at the least. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static char buffer[1 << 20];

int main(int argc, char** argv) {
  long long lines = 0;
  long long fields = 0;
  for (int i = 1; i < argc; ++i) {
    const int fd = open(argv[i], O_RDONLY);
    if (fd < 0) {
      perror(argv[i]);
      return 1;
    }
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t k = 0; k < got; ++k) {
        const char c = buffer[k];
        if (c == '\n') {
          ++lines;
          ++fields;
        } else if (c == '\t' || c == ',') {
          ++fields;
        }
      }
    }
    close(fd);
  }
  printf("%lld lines, %lld fields\n", lines, fields);
  return 0;
}
