// Preloaded into the program by a test: every write to standard output
// takes at most 100 bytes, as a socket or a slow device may.
#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* bytes, size_t length) {
  if (fd == STDOUT_FILENO && length > 100) length = 100;
  return ::syscall(SYS_write, fd, bytes, length);
}

// Says on standard error that it is in, so the test knows the preload took.
__attribute__((constructor)) static void say_loaded() {
  static const char said[] = "short writes: loaded\n";
  ::syscall(SYS_write, STDERR_FILENO, said, sizeof said - 1);
}
