// sansu --report FILE...: the records read, a line at a time, into the
// report's engine, and its document on standard output.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hosts/posix/posix_host.h"
#include "report/report.h"

namespace sansu {

namespace {

char buffer[1 << 20];

// The reason a file could not be read, in the system's words.
void failed(int error) { report_file_failed(std::strerror(error)); }

// Hands the open file over as it is read.
void read_bytes(int fd) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      act_on_signals();
      continue;
    }
    if (got < 0) failed(errno);
    if (got <= 0) return;
    report_bytes(buffer, static_cast<std::size_t>(got));
  }
}

void read_file(const char* path) {
  if (!report_file_begin(path)) return;
  const bool standard_input = std::strcmp(path, "-") == 0;
  const int fd = standard_input ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    failed(errno);
  } else {
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
      failed(EISDIR);
    } else {
      read_bytes(fd);
    }
    if (!standard_input) ::close(fd);
  }
  report_file_end();
}

}  // namespace

void host_report_note(const char* text, std::size_t length) {
  std::fprintf(stderr, "sansu: %.*s\n", static_cast<int>(length), text);
}

void print_report(int count, char** files) {
  report_start();
  for (int i = 0; i < count; ++i) read_file(files[i]);
  if (!report_has_answers()) {
    std::fputs("sansu: no answer of practice could be read from the files given\n", stderr);
    std::exit(2);
  }
  report_write();
  finish_document();
}

}  // namespace sansu
