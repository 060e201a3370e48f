// What practice needs of a POSIX machine: the clocks, fresh random bits,
// and the record of answers.
//
// The record is a file in the directory sansu/ under $XDG_STATE_HOME (an
// absolute path; else ~/.local/state): record.tsv, the login's own, or
// pupil-N.tsv, a pupil's on a shared login (hosts/posix/pupils.cpp). Directories that
// are missing are made with mode 0700 and the file with mode 0600. The
// directory sansu/ must be the user's own and writable by nobody else, the
// file a regular file of the user's; neither is reached through a symbolic
// link (the state directory and the path to it are the user's own, links
// and all). Each line goes out in one write() on a descriptor opened with
// O_APPEND, so lines of two programs interleave whole, and a program killed
// while writing loses at most that line.
#include "hosts/posix/record.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "hosts/posix/posix_host.h"
#include "practice/practice_record.h"

namespace sansu {

namespace {

enum record_state : std::uint8_t { record_unopened, record_open, record_unusable };
record_state directory_state = record_unopened;
int directory_fd = -1;
int append_fd = -1;
int read_fd = -1;
// The file of the pupil practising, and the name it is kept for: a record
// read through without a line naming its pupil gets one before its next
// answer.
char record_name[32] = "record.tsv";
char pupil_name[4 * pupil_name_characters + 1] = "";
bool record_named = false;

// What has been read of the file and not yet handed out as lines.
char read_buffer[4096];
int read_start = 0;
int read_end = 0;
// The start of the line being read was dropped: it was too long, or it lies
// before the part of the file that is read.
bool dropping_line = false;

int open_flags(int flags) { return flags | O_CLOEXEC | O_NOFOLLOW; }

// Opens (making it when missing) the directory `name` inside the directory
// `parent`, through a symbolic link only when `follow`; -1 on failure. The
// parent is closed.
int enter_directory(int parent, const char* name, bool follow) {
  if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) {
    ::close(parent);
    return -1;
  }
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  const int fd = ::openat(parent, name, flags);
  ::close(parent);
  return fd;
}

// Walks `path` from the directory `fd` one component at a time, following
// links, "." and "..", and making what is missing; -1 on failure. The path
// is the user's own (the environment's, or the default under $HOME), and
// dotfile managers make links along it.
int walk_users_path(int fd, const char* path) {
  char component[NAME_MAX + 1];
  const char* p = path;
  while (*p != '\0' && fd >= 0) {
    while (*p == '/') ++p;
    if (*p == '\0') break;
    std::size_t length = 0;
    while (p[length] != '\0' && p[length] != '/') ++length;
    if (length > NAME_MAX) {
      ::close(fd);
      return -1;
    }
    std::memcpy(component, p, length);
    component[length] = '\0';
    fd = enter_directory(fd, component, true);
    p += length;
  }
  return fd;
}

// The state directory (an absolute XDG_STATE_HOME, else ~/.local/state),
// then sansu/ inside it, which the program owns and never follows as a link.
int open_path() {
  const char* state_home = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (state_home != nullptr && state_home[0] == '/') {
    fd = walk_users_path(fd, state_home);
  } else if (home != nullptr && home[0] == '/') {
    fd = walk_users_path(walk_users_path(fd, home), ".local/state");
  } else {
    ::close(fd);
    return -1;
  }
  return fd < 0 ? -1 : enter_directory(fd, "sansu", false);
}

// The directory sansu/, opened once. Unusable when it cannot be made, is
// not the user's own, or others may write into it.
bool open_directory() {
  if (directory_state == record_unopened) {
    directory_state = record_unusable;
    const int fd = open_path();
    struct stat status;
    if (fd >= 0 && ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
      directory_fd = fd;
      directory_state = record_open;
    } else if (fd >= 0) {
      ::close(fd);
    }
  }
  return directory_state == record_open;
}

// The record file for reading or appending: a regular file of the user's.
// O_NONBLOCK keeps a named pipe put in its place from stopping the open.
int open_record(int flags) {
  if (!open_directory()) return -1;
  const int fd = ::openat(directory_fd, record_name, open_flags(flags | O_NONBLOCK), 0600);
  if (fd < 0) return -1;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True when the file's last byte is a line feed, or it is empty (the
// descriptor is open for reading too, to look at that byte): a line
// cut off by a full disk is then ended before the next one starts.
bool ends_with_line_feed(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0 || status.st_size == 0) return true;
  char last = '\n';
  return ::pread(fd, &last, 1, status.st_size - 1) != 1 || last == '\n';
}

// Fills the buffer behind what is left in it; false at the end of the file.
bool read_more() {
  if (read_start > 0) {
    std::memmove(read_buffer, read_buffer + read_start, static_cast<std::size_t>(read_end - read_start));
    read_end -= read_start;
    read_start = 0;
  }
  if (read_end == static_cast<int>(sizeof read_buffer)) return false;
  for (;;) {
    const ssize_t got = ::read(read_fd, read_buffer + read_end, sizeof read_buffer - static_cast<std::size_t>(read_end));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    read_end += static_cast<int>(got);
    return true;
  }
}

}  // namespace

void host_local_time(host_date_time& t) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) local = std::tm{};
  t = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
       local.tm_sec};
}

std::uint32_t host_milliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec) * 1000u +
         static_cast<std::uint32_t>(now.tv_nsec / 1000000);
}

std::uint64_t host_entropy() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
  // Without the system's random source: the time and the process, mixed.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  bits = static_cast<std::uint64_t>(now.tv_sec) * 1000000007u ^ static_cast<std::uint64_t>(now.tv_nsec) ^
         (static_cast<std::uint64_t>(::getpid()) << 40);
  return bits;
}

bool host_record_append(const char* line, std::size_t length) {
  if (!posix.record_kept) return true;
  // A cut line is looked for once, when the file is opened: later, another
  // program's line being written would look like one.
  static bool cut_line_behind = false;
  if (append_fd < 0) {
    append_fd = open_record(O_RDWR | O_APPEND | O_CREAT);
    if (append_fd < 0) return false;
    cut_line_behind = !ends_with_line_feed(append_fd);
  }
  char whole[1024];
  const std::size_t name_length = std::strlen(pupil_name);
  if (length + name_length + pupil_line_tag.size() + 3 > sizeof whole) return false;
  std::size_t size = 0;
  if (cut_line_behind) whole[size++] = '\n';
  if (!record_named && name_length > 0) {
    std::memcpy(whole + size, pupil_line_tag.data(), pupil_line_tag.size());
    std::memcpy(whole + size + pupil_line_tag.size(), pupil_name, name_length);
    size += pupil_line_tag.size() + name_length;
    whole[size++] = '\n';
  }
  std::memcpy(whole + size, line, length);
  size += length;
  whole[size++] = '\n';
  for (;;) {
    const ssize_t written = ::write(append_fd, whole, size);
    if (written < 0 && errno == EINTR) continue;
    // A line written in part (a full disk) is ended by the next one.
    cut_line_behind = written > 0 && written < static_cast<ssize_t>(size);
    if (written == static_cast<ssize_t>(size)) record_named = true;
    return written == static_cast<ssize_t>(size);
  }
}

void host_record_rewind() {
  read_start = read_end = 0;
  dropping_line = false;
  if (!posix.record_kept) return;
  if (read_fd < 0) read_fd = open_record(O_RDONLY);
  if (read_fd < 0) return;
  // A longer record is read from its last record_tail_bytes, from the first
  // line that starts in them: the byte before them is read too, so that a
  // line starting right at their start is whole.
  off_t from = 0;
  struct stat status;
  if (::fstat(read_fd, &status) == 0 && status.st_size > record_tail_bytes) {
    from = status.st_size - record_tail_bytes - 1;
    dropping_line = true;
  }
  ::lseek(read_fd, from, SEEK_SET);
}

bool host_record_next_line(char* line, int size) {
  if (read_fd < 0 || !posix.record_kept) return false;
  for (;;) {
    char* start = read_buffer + read_start;
    const auto left = static_cast<std::size_t>(read_end - read_start);
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', left));
    if (feed != nullptr) {
      int length = static_cast<int>(feed - start);
      read_start += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;  // a line ended CR LF
      if (dropping_line || length >= size) {
        dropping_line = false;  // a line longer than any kept is skipped
        continue;
      }
      std::memcpy(line, start, static_cast<std::size_t>(length));
      line[length] = '\0';
      if (std::string_view(line, static_cast<std::size_t>(length)).starts_with(pupil_line_tag))
        record_named = true;
      return true;
    }
    if (left == sizeof read_buffer) {  // no line feed in a full buffer
      dropping_line = true;
      read_start = read_end = 0;
    }
    if (!read_more()) {
      read_start = read_end = 0;  // what is left lacks its line feed
      return false;
    }
  }
}

int record_directory() { return open_directory() ? directory_fd : -1; }

void record_switch(const char* file_name, const char* name, bool named) {
  if (append_fd >= 0) ::close(append_fd);
  if (read_fd >= 0) ::close(read_fd);
  append_fd = read_fd = -1;
  read_start = read_end = 0;
  std::strncpy(record_name, file_name, sizeof record_name - 1);
  std::strncpy(pupil_name, name, sizeof pupil_name - 1);
  record_named = named;
}

}  // namespace sansu
