// sansu --worksheet: the printed worksheet's document on standard output.
#include <iconv.h>
#include <langinfo.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hosts/posix/posix_host.h"
#include "worksheet/html.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

[[noreturn]] void refuse(const char* what, const char* allowed, const char* word) {
  char shown[quoted_capacity];
  std::fprintf(stderr, "sansu: %s %s: %s\n", what, quoted(word, shown), allowed);
  std::exit(2);
}

// A whole number from 1 to largest, all digits; else false.
bool read_count(const char* word, int largest, int& value) {
  if (*word == '\0') return false;
  std::int64_t n = 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    n = n * 10 + (*p - '0');
    if (n > largest) return false;
  }
  value = static_cast<int>(n);
  return n >= 1;
}

// A word of the command line in UTF-8, from the locale's encoding; without
// a locale (C or POSIX) the word is taken as UTF-8, as on the terminal.
bool word_in_utf8(const char* word, char* out, std::size_t size, std::size_t& length) {
  length = 0;
  const bool as_is = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ||
                     std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0;
  if (as_is) {
    length = std::strlen(word);
    if (length >= size) return false;
    std::memcpy(out, word, length);
    return true;
  }
  const iconv_t to_utf8 = ::iconv_open("UTF-8", nl_langinfo(CODESET));
  if (to_utf8 == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(word);
  std::size_t in_left = std::strlen(word);
  char* written = out;
  std::size_t room = size - 1;
  const std::size_t done = ::iconv(to_utf8, &in, &in_left, &written, &room);
  ::iconv_close(to_utf8);
  if (done == static_cast<std::size_t>(-1) || in_left != 0) return false;
  length = static_cast<std::size_t>(written - out);
  return true;
}

[[noreturn]] void refuse_topic(const char* word) {
  char allowed[256] = "the topics are";
  for (int choice = 0; choice < topic_choice_count; ++choice) {
    std::strcat(allowed, " ");
    std::strcat(allowed, choice_words(choice).romaji.data());
  }
  std::strcat(allowed, " (or their Japanese names), each with :LEVEL if wanted");
  refuse("unknown topic", allowed, word);
}

void read_topic(const char* word, worksheet_request& request) {
  char text[256];
  std::size_t length = 0;
  if (!word_in_utf8(word, text, sizeof text, length)) refuse_topic(word);
  const std::string_view whole(text, length);
  const std::size_t colon = whole.find(':');
  if (!find_worksheet_topic(whole.substr(0, colon), request.topic)) refuse_topic(word);
  request.level = 1;
  if (colon == std::string_view::npos) return;
  static char levels[64];
  std::snprintf(levels, sizeof levels, "the levels of %s are 1 to %d",
                choice_words(request.topic).romaji.data(), choice_levels(request.topic));
  text[length] = '\0';
  if (!read_count(text + colon + 1, choice_levels(request.topic), request.level)) {
    refuse("unknown level", levels, word);
  }
}

}  // namespace

void print_worksheet(const worksheet_words& words) {
  worksheet_request request{};
  read_topic(words.topic, request);
  request.count = default_problem_count;
  if (words.count != nullptr && !read_count(words.count, largest_problem_count, request.count)) {
    refuse("bad --count", "it takes a number of problems from 1 to 200", words.count);
  }
  request.versions = 1;
  if (words.versions != nullptr &&
      !read_count(words.versions, largest_version_count, request.versions)) {
    refuse("bad --versions", "it takes a number of sheets from 1 to 100", words.versions);
  }
  request.answers = words.answers;
  request.paper = paper_a4;
  if (words.paper != nullptr) {
    if (std::strcmp(words.paper, "b5") == 0 || std::strcmp(words.paper, "B5") == 0) {
      request.paper = paper_b5;
    } else if (std::strcmp(words.paper, "a4") != 0 && std::strcmp(words.paper, "A4") != 0) {
      refuse("bad --paper", "it takes a4 or b5", words.paper);
    }
  }
  char title[4 * largest_title_characters + 1];
  if (words.title != nullptr) {
    std::size_t length = 0;
    if (!word_in_utf8(words.title, title, sizeof title, length) ||
        !is_plain_utf8(std::string_view(title, length), largest_title_characters)) {
      refuse("bad --title", "it takes text of at most 80 characters, no control characters",
             words.title);
    }
    request.title = std::string_view(title, length);
  }
  char code[code_capacity];
  if (words.seed != nullptr) {
    if (!code_is_valid(words.seed)) {
      refuse("bad --seed", "a code is 1 to 16 ASCII letters and digits", words.seed);
    }
    request.code = words.seed;
  } else {
    std::uint64_t entropy = 0;
    if (::getentropy(&entropy, sizeof entropy) != 0) {
      entropy = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u;
    }
    make_code(entropy, code);
    request.code = code;
  }
  write_worksheet(request);
  finish_document();
}

}  // namespace sansu
