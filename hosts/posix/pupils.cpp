// The pupils of a shared login, each with a record of their own in the
// directory of the records: pupil-N.tsv for pupil N (1 to most_pupils),
// made with O_EXCL so that two programs adding a pupil at once take two
// numbers, and begun with the line that names its pupil ("#pupil", a tab,
// the name in UTF-8). The list is the files there are: nothing else is kept,
// and a name never becomes part of a path. The login's own record,
// record.tsv, answers given before any pupil was named, is listed first,
// under the login's name, when it holds any.
#include <fcntl.h>
#include <iconv.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hosts/posix/posix_host.h"
#include "hosts/posix/record.h"
#include "practice/practice_record.h"
#include "worksheet/html.h"

namespace sansu {

namespace {

constexpr int utf8_name_bytes = 4 * pupil_name_characters + 1;

struct pupil_entry {
  int number;                       // 0: the login's own record
  char name[pupil_name_bytes];      // code page 932, for the screen
  char utf8[utf8_name_bytes];       // as the record names the pupil
};

pupil_entry pupils[most_pupils];
int pupil_count = 0;
bool listed = false;
int chosen = -1;
bool given = false;

// Text from one encoding to another; false when any of it does not convert
// or the result does not fit.
bool convert(const char* to, const char* from, std::string_view text, char* out, std::size_t size) {
  const iconv_t codes = ::iconv_open(to, from);
  if (codes == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* written = out;
  std::size_t room = size - 1;
  const std::size_t done = ::iconv(codes, &in, &in_left, &written, &room);
  ::iconv_close(codes);
  if (done == static_cast<std::size_t>(-1) || in_left != 0) return false;
  *written = '\0';
  return true;
}

void file_of(int number, char (&file)[32]) {
  if (number == 0) {
    std::snprintf(file, sizeof file, "%s", record_file_name);
  } else {
    std::snprintf(file, sizeof file, "pupil-%d.tsv", number);
  }
}

// The login's name, as the list shows its own record: its user name, cut to
// what the screen keeps; "?" on the screen, and no name in the record, for
// a user the system does not know.
void login_name(pupil_entry& e) {
  const passwd* user = ::getpwuid(::geteuid());
  std::snprintf(e.utf8, sizeof e.utf8, "%s", user != nullptr ? user->pw_name : "");
  if (e.utf8[0] == '\0' || !convert("CP932", "UTF-8", e.utf8, e.name, sizeof e.name)) {
    std::snprintf(e.name, sizeof e.name, "%s", "?");
  }
}

// The name on the first line of a pupil's record, when it is one.
bool read_name(int directory, int number, pupil_entry& e) {
  char file[32];
  file_of(number, file);
  const int fd = ::openat(directory, file, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status;
  char head[256];
  ssize_t got = -1;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
    got = ::read(fd, head, sizeof head);
  }
  ::close(fd);
  if (got <= 0) return false;
  std::string_view line(head, static_cast<std::size_t>(got));
  line = line.substr(0, line.find('\n'));
  std::string_view name;
  if (!read_pupil_line(line, name) || !is_plain_utf8(name, pupil_name_characters) ||
      name.empty() || name.size() >= sizeof e.utf8) {
    return false;
  }
  e.number = number;
  std::memcpy(e.utf8, name.data(), name.size());
  e.utf8[name.size()] = '\0';
  return convert("CP932", "UTF-8", name, e.name, sizeof e.name);
}

void list_pupils() {
  if (listed) return;
  listed = true;
  pupil_count = 0;
  const int directory = posix.record_kept ? record_directory() : -1;
  if (directory < 0) return;
  struct stat status;
  if (::fstatat(directory, record_file_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(status.st_mode) && status.st_size > 0) {
    pupils[0].number = 0;
    login_name(pupils[0]);
    pupil_count = 1;
  }
  for (int number = 1; number <= most_pupils && pupil_count < most_pupils; ++number) {
    if (read_name(directory, number, pupils[pupil_count])) ++pupil_count;
  }
}

// A new pupil's record, begun with their name: the first number free.
bool make_record(const char* utf8, int& number) {
  const int directory = posix.record_kept ? record_directory() : -1;
  if (directory < 0) return false;
  char line[utf8_name_bytes + 16];
  const int length = std::snprintf(line, sizeof line, "%.*s%s\n", static_cast<int>(pupil_line_tag.size()),
                                   pupil_line_tag.data(), utf8);
  for (number = 1; number <= most_pupils; ++number) {
    char file[32];
    file_of(number, file);
    const int fd = ::openat(directory, file, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    const bool written = ::write(fd, line, static_cast<std::size_t>(length)) == length;
    ::close(fd);
    return written;
  }
  return false;
}

bool add(const char* name, const char* utf8) {
  list_pupils();
  if (pupil_count >= most_pupils) return false;
  int number = 0;
  if (!make_record(utf8, number)) return false;
  pupil_entry& e = pupils[pupil_count];
  e.number = number;
  std::snprintf(e.name, sizeof e.name, "%s", name);
  std::snprintf(e.utf8, sizeof e.utf8, "%s", utf8);
  host_pupil_choose(pupil_count++);
  return true;
}

// The name as given, its control characters written as \xNN so that the
// message cannot change the terminal.
[[noreturn]] void refuse_pupil(const char* why, const char* pupil_asked) {
  std::fprintf(stderr, "sansu: --pupil %s '", why);
  for (const char* p = pupil_asked; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F) {
      std::fprintf(stderr, "\\x%02x", c);
    } else {
      std::fputc(c, stderr);
    }
  }
  std::fputs("'\n", stderr);
  std::exit(2);
}

}  // namespace

int host_pupil_count() {
  list_pupils();
  return pupil_count;
}

void host_pupil_name(int index, char (&name)[pupil_name_bytes]) {
  std::memcpy(name, pupils[index].name, sizeof name);
}

bool host_pupil_own(int index) { return pupils[index].number == 0; }
int host_pupil_chosen() { return chosen; }
bool host_pupil_given() { return given; }

void host_pupil_choose(int index) {
  chosen = index;
  char file[32];
  file_of(pupils[index].number, file);
  // A pupil's record begins with their name; the login's own is named when
  // an answer is next kept, unless it already is.
  record_switch(file, pupils[index].utf8, pupils[index].number != 0);
}

bool host_pupil_add(const char* name) {
  char utf8[utf8_name_bytes];
  return convert("UTF-8", "CP932", name, utf8, sizeof utf8) && add(name, utf8);
}

void start_pupils(const char* pupil_asked) {
  // The login's own record is kept for the login, named after it.
  pupil_entry own;
  login_name(own);
  record_switch(record_file_name, own.utf8, false);
  if (pupil_asked == nullptr) return;
  given = true;
  char utf8[256];
  std::size_t length = 0;
  if (!word_in_utf8(pupil_asked, utf8, sizeof utf8, length)) refuse_pupil("takes text, not", pupil_asked);
  std::string_view name(utf8, length);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  char screen_name[pupil_name_bytes];
  if (name.empty() || !is_plain_utf8(name, pupil_name_characters) ||
      !convert("CP932", "UTF-8", name, screen_name, sizeof screen_name)) {
    refuse_pupil("takes a name of 1 to 10 characters that the screen can show, no control characters, not", pupil_asked);
  }
  char kept[utf8_name_bytes];
  std::memcpy(kept, name.data(), name.size());
  kept[name.size()] = '\0';
  if (!posix.record_kept) return;  // nothing is read or kept: the name is not needed
  list_pupils();
  for (int i = 0; i < pupil_count; ++i) {
    if (std::strcmp(pupils[i].utf8, kept) == 0) {
      host_pupil_choose(i);
      return;
    }
  }
  if (pupil_count >= most_pupils) refuse_pupil("finds no room for one more pupil (there are 36) for", pupil_asked);
  // Where the record cannot be made, practice says so on its screen.
  add(screen_name, kept);
}

}  // namespace sansu
