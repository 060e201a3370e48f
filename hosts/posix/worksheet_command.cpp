// sansu --worksheet: the printed worksheet's document on standard output.
#include <iconv.h>
#include <langinfo.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "hosts/posix/posix_host.h"
#include "worksheet/html.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

// A refusal is said in Japanese where the messages' locale is Japanese and
// its encoding can spell the words, as the help's first half is; in English
// otherwise.
bool say_in_japanese() {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  return messages != nullptr && std::strncmp(messages, "ja", 2) == 0;
}

// Wide text in the locale's encoding, appended at `length`; false where the
// encoding cannot spell it or the room runs out.
bool put_wide(const wchar_t* text, char* out, std::size_t size, std::size_t& length) {
  std::mbstate_t state{};
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    if (size - length < MB_LEN_MAX + 1) return false;
    const std::size_t n = std::wcrtomb(out + length, *p, &state);
    if (n == static_cast<std::size_t>(-1)) return false;
    length += n;
  }
  out[length] = '\0';
  return true;
}

// What a refusal says about the word at fault: in English, what is wrong
// before the word and what is allowed after it; in Japanese, the words
// around the word.
struct refusal {
  const char* what;
  const char* allowed;
  const wchar_t* japanese_before;
  const wchar_t* japanese_after;
};

// One line on standard error, the word quoted, and exit status 2.
[[noreturn]] void refuse(const refusal& r, const char* word) {
  char shown[quoted_capacity];
  quoted(word, shown);
  char japanese[1024] = "";
  std::size_t length = 0;
  if (say_in_japanese() && put_wide(L"sansu: ", japanese, sizeof japanese, length) &&
      put_wide(r.japanese_before, japanese, sizeof japanese, length) &&
      length + std::strlen(shown) < sizeof japanese) {
    std::memcpy(japanese + length, shown, std::strlen(shown) + 1);
    length += std::strlen(shown);
    if (put_wide(r.japanese_after, japanese, sizeof japanese, length)) {
      std::fprintf(stderr, "%s\n", japanese);
      std::exit(2);
    }
  }
  std::fprintf(stderr, "sansu: %s %s: %s\n", r.what, shown, r.allowed);
  std::exit(2);
}

}  // namespace

// Without a locale (C or POSIX) the word is taken as UTF-8, as on the
// terminal.
bool word_in_utf8(const char* word, char* out, std::size_t size, std::size_t& length) {
  length = 0;
  const bool as_is = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ||
                     std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0;
  if (as_is) {
    length = std::strlen(word);
    if (length >= size) return false;
    std::memcpy(out, word, length + 1);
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
  out[length] = '\0';
  return true;
}

namespace {

// A word as a Japanese input method may have typed it, in UTF-8 with its
// full-width letters, digits and signs (U+FF01 to U+FF5E: "５", "：",
// "Ａ４") as their ASCII; the word as it is where it is no text of the
// locale.
void folded_word(const char* word, char (&out)[256]) {
  std::size_t length = 0;
  if (!word_in_utf8(word, out, sizeof out, length)) {
    std::snprintf(out, sizeof out, "%s", word);
    return;
  }
  std::size_t to = 0;
  for (std::size_t from = 0; from < length; ++from) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(out[from + k]); };
    // U+FF01 to U+FF3F are EF BC 81 to EF BC BF; U+FF40 to U+FF5E are EF BD 80 to EF BD 9E.
    if (from + 2 < length && b(0) == 0xEF && b(1) == 0xBC && b(2) >= 0x81 && b(2) <= 0xBF) {
      out[to++] = static_cast<char>(b(2) - 0x81 + '!');
      from += 2;
    } else if (from + 2 < length && b(0) == 0xEF && b(1) == 0xBD && b(2) >= 0x80 &&
               b(2) <= 0x9E) {
      out[to++] = static_cast<char>(b(2) - 0x80 + '`');
      from += 2;
    } else {
      out[to++] = out[from];
    }
  }
  out[to] = '\0';
}

// A whole number from 1 to largest, all digits (ASCII or full-width); else
// false.
bool read_count(const char* word, int largest, int& value) {
  char text[256];
  folded_word(word, text);
  if (text[0] == '\0') return false;
  std::int64_t n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    n = n * 10 + (*p - '0');
    if (n > largest) return false;
  }
  value = static_cast<int>(n);
  return n >= 1;
}

void read_topic(const char* word, worksheet_request& request) {
  char romaji[128] = "";
  for (int choice = 0; choice < topic_choice_count; ++choice) {
    std::strcat(romaji, " ");
    std::strcat(romaji, choice_words(choice).romaji.data());
  }
  char allowed[256];
  std::snprintf(allowed, sizeof allowed,
                "the topics are%s (or their Japanese names), each with :LEVEL if wanted", romaji);
  wchar_t allowed_japanese[256];
  std::swprintf(allowed_japanese, 256,
                L" は ありません。単元は%s か、日本語の名前 (最小公倍数、たし算 など) で、"
                L"後ろに :レベル を付けられます",
                romaji);
  const refusal unknown = {"unknown topic", allowed, L"単元 ", allowed_japanese};
  char text[256];
  folded_word(word, text);
  const std::string_view whole(text);
  const std::size_t colon = whole.find(':');
  if (!find_worksheet_topic(whole.substr(0, colon), request.topic)) refuse(unknown, word);
  request.level = 1;
  if (colon == std::string_view::npos) return;
  char levels[64];
  std::snprintf(levels, sizeof levels, "the levels of %s are 1 to %d",
                choice_words(request.topic).romaji.data(), choice_levels(request.topic));
  wchar_t levels_japanese[64];
  std::swprintf(levels_japanese, 64, L" は ありません。%s のレベルは 1 から %d です",
                choice_words(request.topic).romaji.data(), choice_levels(request.topic));
  if (!read_count(text + colon + 1, choice_levels(request.topic), request.level)) {
    refuse({"unknown level", levels, L"レベル ", levels_japanese}, word);
  }
}

void read_paper(const char* word, worksheet_request& request) {
  char text[256];
  folded_word(word, text);
  if ((text[0] == 'a' || text[0] == 'A') && std::strcmp(text + 1, "4") == 0) {
    request.paper = paper_a4;
  } else if ((text[0] == 'b' || text[0] == 'B') && std::strcmp(text + 1, "5") == 0) {
    request.paper = paper_b5;
  } else {
    refuse({"bad --paper", "it takes a4 or b5", L"--paper ", L" は 使えません。a4 か b5 です"},
           word);
  }
}

void read_title(const char* word, char (&title)[4 * largest_title_characters + 1],
                worksheet_request& request) {
  std::size_t length = 0;
  title_fault fault = title_not_utf8;
  if (word_in_utf8(word, title, sizeof title, length)) {
    fault = check_title(std::string_view(title, length), largest_title_characters);
  } else if (std::strlen(word) > 4 * largest_title_characters) {
    fault = title_too_long;
  }
  request.title = std::string_view(title, length);
  char encoding[96];
  wchar_t encoding_japanese[96];
  switch (fault) {
    case title_fine: return;
    case title_not_utf8:
      std::snprintf(encoding, sizeof encoding, "it is not text in the locale's encoding (%s)",
                    nl_langinfo(CODESET));
      std::swprintf(encoding_japanese, 96, L" は この環境の文字コード (%s) の文字として読めません",
                    nl_langinfo(CODESET));
      refuse({"bad --title", encoding, L"--title ", encoding_japanese}, word);
    case title_control:
      refuse({"bad --title", "it holds a control character", L"--title ",
              L" には 制御文字が あります。題名には 使えません"},
             word);
    case title_invisible:
      refuse({"bad --title",
              "it holds a character that shows nothing and changes the text around it "
              "(a direction mark or override, a zero-width space, a byte order mark, "
              "a line separator)",
              L"--title ",
              L" には 見えない文字か、書く向きを変える文字 (U+202E、U+200B、U+FEFF、U+2028 "
              L"など) が あります。題名には 使えません"},
             word);
    case title_too_long:
      refuse({"bad --title", "it takes text of at most 80 characters", L"--title ",
              L" は 長すぎます。題名は 80 字までです"},
             word);
    case title_blank:
      refuse({"bad --title", "it is blank: give a title, or leave --title out for the default",
              L"--title ",
              L" は 空白だけです。題名を 書くか、--title を 付けずに ふつうの題名に してください"},
             word);
  }
}

// UTF-8 text (the topics' words) as wide characters, for a Japanese
// message in the locale's encoding.
void utf8_to_wide(std::string_view text, wchar_t (&out)[64]) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size() && n + 1 < 64;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    out[n++] = static_cast<wchar_t>(code);
    i += length;
  }
  out[n] = L'\0';
}

// A sheet has no problem twice: a count beyond the level's different
// problems, or more sheets than the level has different ones, is refused.
// Without --count, a full page, or all the level has where that is less.
void read_pool(const worksheet_words& words, worksheet_request& request) {
  const int most = most_sheet_problems(request.topic, request.level);
  if (words.count == nullptr) request.count = full_sheet_count(request.topic, request.level, request.paper);
  char allowed[160];
  wchar_t allowed_japanese[160];
  wchar_t name[64];
  utf8_to_wide(worksheet_topic_name(request.topic), name);
  if (request.count > most) {
    std::snprintf(allowed, sizeof allowed,
                  "%s:%d has %d different problems, and a sheet has each once at most",
                  choice_words(request.topic).romaji.data(), request.level, most);
    std::swprintf(allowed_japanese, 160,
                  L" は 多すぎます。%ls レベル %d の 問題は %d 通りなので、1 枚に %d 問までです", name,
                  request.level, most, most);
    refuse({"too large a --count", allowed, L"--count ", allowed_japanese}, words.count);
  }
  const int different = most_different_sheets(request.topic, request.level, request.count);
  if (request.versions > different) {
    std::snprintf(allowed, sizeof allowed, "%s:%d gives at most %d different sheets of %d problems",
                  choice_words(request.topic).romaji.data(), request.level, different,
                  request.count);
    std::swprintf(allowed_japanese, 160,
                  L" は 多すぎます。%ls レベル %d で %d 問の プリントは %d 通りです", name,
                  request.level, request.count, different);
    refuse({"too many --versions", allowed, L"--versions ", allowed_japanese}, words.versions);
  }
}

}  // namespace

void print_worksheet(const worksheet_words& words) {
  worksheet_request request{};
  read_topic(words.topic, request);
  if (words.count != nullptr && !read_count(words.count, largest_problem_count, request.count)) {
    refuse({"bad --count", "it takes a number of problems from 1 to 200", L"--count ",
            L" は 使えません。1 枚の問題の数を 1 から 200 で書きます"},
           words.count);
  }
  request.versions = 1;
  if (words.versions != nullptr &&
      !read_count(words.versions, largest_version_count, request.versions)) {
    refuse({"bad --versions", "it takes a number of sheets from 1 to 100", L"--versions ",
            L" は 使えません。プリントの枚数を 1 から 100 で書きます"},
           words.versions);
  }
  request.answers = words.answers;
  request.paper = paper_a4;
  if (words.paper != nullptr) read_paper(words.paper, request);
  read_pool(words, request);
  char title[4 * largest_title_characters + 1];
  if (words.title != nullptr) read_title(words.title, title, request);
  char code[code_capacity];
  if (words.seed != nullptr) {
    if (!code_is_valid(words.seed)) {
      refuse({"bad --seed", "a code is 1 to 16 ASCII letters and digits", L"--seed ",
              L" は 使えません。コードは 英字と数字で 1 から 16 字です"},
             words.seed);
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
