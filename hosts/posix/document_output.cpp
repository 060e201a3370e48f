// The documents the program writes on standard output (a worksheet, a
// report): their bytes as the writers hand them over, and the exit status
// that says whether all of them arrived.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "hosts/posix/posix_host.h"

namespace sansu {

namespace {

// The first error of a write to standard output; nothing more is written
// after one.
int write_error = 0;

}  // namespace

void host_document_write(const char* bytes, std::size_t length) {
  while (length > 0 && write_error == 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) {
      act_on_signals();
      continue;
    }
    if (n <= 0) {
      write_error = n < 0 ? errno : EIO;
      return;
    }
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  act_on_signals();
}

void finish_document() {
  if (write_error != 0) {
    say_write_error(write_error);
    std::exit(1);
  }
  std::exit(0);
}

}  // namespace sansu
