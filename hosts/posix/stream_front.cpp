#include "hosts/posix/stream_front.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "hosts/posix/posix_host.h"

namespace sansu {

namespace {

char pending[8192];
std::size_t pending_length = 0;
bool output_lost = false;  // a write failed: nothing more can be shown

}  // namespace

void stream_flush() {
  std::size_t done = 0;
  while (done < pending_length) {
    // Written only once the reader has room, and no more than a pipe takes
    // at once, so that no write blocks and a signal is acted on at once.
    // Once a signal ends the program, what the reader does not take now is
    // dropped.
    if (!wait_ready(STDOUT_FILENO, POLLOUT, -1)) break;
    std::size_t chunk = pending_length - done;
    if (chunk > PIPE_BUF) chunk = PIPE_BUF;
    const ssize_t n = ::write(STDOUT_FILENO, pending + done, chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      // Nobody reads the output any more, or it has no room: there is
      // nothing left to show.
      const int error = n < 0 ? errno : EIO;
      pending_length = 0;
      output_lost = true;
      posix_fail("write error: %s", std::strerror(error));
    }
    done += static_cast<std::size_t>(n);
  }
  pending_length = 0;
}

void stream_write(const char* bytes, std::size_t length) {
  if (output_lost) return;
  while (length > 0) {
    if (pending_length == sizeof pending) stream_flush();
    std::size_t room = sizeof pending - pending_length;
    std::size_t n = length < room ? length : room;
    std::memcpy(pending + pending_length, bytes, n);
    pending_length += n;
    bytes += n;
    length -= n;
  }
}

}  // namespace sansu
