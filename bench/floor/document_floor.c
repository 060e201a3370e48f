/* The floor of the worksheet benchmark: the bytes of a document made
 * beforehand read from its file and written to standard output in blocks
 * as large as the program's, nothing else: what writing the document costs
 * at the least. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

static char buffer[1 << 16];

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: document_floor FILE\n", stderr);
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(STDOUT_FILENO, buffer + done, (size_t)(got - done));
      if (put <= 0) return 1;
      done += put;
    }
  }
  return 0;
}
