// What put writes: the same bytes printf makes of the program's formats,
// however long, and text without conversions as it stands.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "tests/harness.h"

namespace {

using sansu_test::screen_after;
using sansu_test::screen_dump;

// A format here is also a text with no arguments, given to put and to
// printf alike on purpose.
#pragma GCC diagnostic ignored "-Wformat-security"

// printf's bytes for the same format and values (all shorter than 4096).
template <typename... Values>
std::string printf_bytes(const char* format, Values... values) {
  static char bytes[4096];
  const int length = std::snprintf(bytes, sizeof bytes, format, values...);
  return std::string(bytes, static_cast<std::size_t>(length));
}

bool same_screen(const sansu::screen_state& a, const sansu::screen_state& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.row == b.row &&
         a.column == b.column && a.wrap_pending == b.wrap_pending &&
         a.graphic_mode == b.graphic_mode;
}

// put and printf, each on a fresh screen, must leave the same one.
#define EXPECT_AS_PRINTF(...)                                                        \
  do {                                                                               \
    const sansu::screen_state expected = screen_after(printf_bytes(__VA_ARGS__));    \
    sansu::console_reset();                                                          \
    sansu::put(__VA_ARGS__);                                                         \
    EXPECT_TRUE(same_screen(sansu::screen, expected))                                \
        << #__VA_ARGS__ << "\nput:\n" << screen_dump(sansu::screen) << "printf:\n"   \
        << screen_dump(expected);                                                    \
  } while (false)

TEST(Put, NumbersAsPrintfWritesThem) {
  for (const long n : {0L, 7L, -7L, 10L, 99999999L, 100000000L, 2147483647L, -2147483648L,
                       9223372036854775807L, -9223372036854775807L - 1}) {
    EXPECT_AS_PRINTF("%ld", n);
    EXPECT_AS_PRINTF("%8ld", n);
    EXPECT_AS_PRINTF("[%-8ld]", n);
  }
  for (const int n : {0, 1, 25, 80, -1, 2147483647, -2147483647 - 1}) {
    EXPECT_AS_PRINTF("\x1b[%d;%dH*", n, n);
    EXPECT_AS_PRINTF("%3d|%-3d|", n, n);
  }
}

TEST(Put, TextAndCharactersInTheirFields) {
  for (const char* text : {"", "1", "12", "1234", "12345", "\x82\x50\x82\x51", "\x81\x7c\x82\x50"}) {
    EXPECT_AS_PRINTF("       %4s\n", text);
    EXPECT_AS_PRINTF("%s|%-4s|", text, text);
  }
  EXPECT_AS_PRINTF("%c%c%c%c", '\x95', '\x95', 'a', ' ');
  EXPECT_AS_PRINTF("\x1b)3%c%c\x1b)0%3c", '\x95', '\x95', 'x');
  EXPECT_AS_PRINTF("100%% %s %%d", "sure");
}

TEST(Put, TextWithoutConversionsGoesOutAsItStands) {
  EXPECT_AS_PRINTF("１）素　　　数\n");
  EXPECT_AS_PRINTF("\x1b[2J\x1b[5;9H\x82\x50\n  ");
}

TEST(Put, ALongFragmentIsWrittenWhole) {
  std::string long_text;
  for (int i = 0; i < 150; ++i) long_text += "ab\x82\x50";  // 600 bytes, 600 columns
  EXPECT_AS_PRINTF("%s", long_text.c_str());
  EXPECT_AS_PRINTF("<%700s>", "x");
  EXPECT_AS_PRINTF(long_text.c_str());
  sansu::console_reset();
  sansu::put("%s!", long_text.c_str());
  EXPECT_EQ(sansu::screen.row, 8);  // 601 columns: seven full rows, one more
  EXPECT_EQ(sansu::screen.column, 42);
}

}  // namespace
