#include "console/console.h"

#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "console/console_internal.h"
#include "console/console_parser.h"
#include "console/host.h"
#include "console/screen.h"

namespace sansu {

namespace {

// Between console_start and the first way out.
bool console_started = false;

}  // namespace

void console_reset() {
  screen_reset();
  parser_reset();
}

void console_start() {
  console_reset();
  console_started = true;
  kanji_mode();
  put("\x1b[>1h");  // hide the function-key line
}

// The screen is not cleared and the console stays in kanji mode.
void console_end() {
  if (!console_started) return;
  console_started = false;
  put("\x1b[>1l");  // show the function-key line again
}

void end_program(int status) {
  console_end();
  host_finish(status);
}

void console_write(const char* bytes, std::size_t length) {
  parser_feed(bytes, length);
  host_write(bytes, length);
}

namespace {

// One put's bytes gather here and go to the console in one write, or in
// several when they do not fit: any length goes out whole.
char gathered[256];
std::size_t gathered_length = 0;

void send_gathered() {
  if (gathered_length > 0) console_write(gathered, gathered_length);
  gathered_length = 0;
}

void gather(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (gathered_length == sizeof gathered) send_gathered();
    std::size_t n = sizeof gathered - gathered_length;
    if (n > length) n = length;
    char* to = gathered + gathered_length;
    std::memcpy(to, bytes, n);
    gathered_length += n;
    bytes += n;
    length -= n;
  }
}

// The bytes before the next '%' or the end.
std::size_t text_length(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0' && text[n] != '%') ++n;
  return n;
}

// Gathers the text up to the next '%' or the end, copying as it looks for
// the end; returns where it stopped.
const char* gather_text(const char* text) {
  for (;;) {
    char* to = gathered + gathered_length;
    const std::size_t room = sizeof gathered - gathered_length;
    std::size_t n = 0;
    while (n < room && text[n] != '\0' && text[n] != '%') {
      to[n] = text[n];
      ++n;
    }
    gathered_length += n;
    text += n;
    if (n < room) return text;
    send_gathered();
  }
}

void gather_spaces(std::int64_t count) {
  for (; count > 0; --count) {
    if (gathered_length == sizeof gathered) send_gathered();
    gathered[gathered_length++] = ' ';
  }
}

// Text in a field of `width` columns (bytes), to the right unless `left`.
void gather_field(const char* text, std::size_t length, std::int64_t width, bool left) {
  const std::int64_t padding = width - static_cast<std::int64_t>(length);
  if (!left) gather_spaces(padding);
  gather(text, length);
  if (left) gather_spaces(padding);
}

// Decimal digits of any long, the most negative one included.
void gather_decimal(long value, std::int64_t width, bool left) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  gather_field(digits, static_cast<std::size_t>(end - digits), width, left);
}

}  // namespace

// The conversions the program writes: %d, %ld, %c, %s and %%, each with a
// field width and the flag '-' for the left of the field. They come out as
// printf makes them. Anything else ends the formatting: the rest of the
// format goes out as it stands. A format without a conversion goes to the
// console as it is, in one write.
void put(const char* format, ...) {
  const std::size_t plain = text_length(format);
  if (format[plain] == '\0') {
    console_write(format, plain);
    return;
  }
  va_list arguments;
  va_start(arguments, format);
  gather(format, plain);
  const char* p = format + plain;
  for (;;) {
    if (*p == '\0') break;
    const char* conversion = p++;
    const bool left = *p == '-';
    if (left) ++p;
    std::int64_t width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      if (width < 100000) width = width * 10 + (*p - '0');  // far wider than any screen
    }
    const bool is_long = *p == 'l';
    if (is_long) ++p;
    const char kind = *p;
    if (kind == '%' && !left && width == 0 && !is_long) {
      gather("%", 1);
    } else if (kind == 'd') {
      gather_decimal(is_long ? va_arg(arguments, long) : va_arg(arguments, int), width, left);
    } else if (kind == 'c' && !is_long) {
      const char c = static_cast<char>(va_arg(arguments, int));
      gather_field(&c, 1, width, left);
    } else if (kind == 's' && !is_long) {
      const char* string = va_arg(arguments, const char*);
      if (string == nullptr) string = "(null)";
      gather_field(string, std::strlen(string), width, left);
    } else {
      gather(conversion, std::strlen(conversion));
      break;
    }
    p = gather_text(p + 1);
  }
  va_end(arguments);
  send_gathered();
}

void put_text(const char* bytes, std::size_t length) { console_write(bytes, length); }

void move_to(int row, int column) { put("\x1b[%d;%dH", row, column); }

// The stream carries the clearing as the console's own sequence.
void clear_screen() { console_write("\x1b[2J", 4); }

void kanji_mode() { put("\x1b)0"); }
void graphic_mode() { put("\x1b)3"); }

int cursor_column() { return screen.column; }
int cursor_row() { return screen.row; }

}  // namespace sansu
