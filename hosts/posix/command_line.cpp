/*
 * Turns the program's arguments into one command_request, or ends the process: help and version go
 * to standard output with status 0 (1 if the write fails), a refusal goes to standard error with
 * status 2. read_command_line lets getopt_long go through the options, notes what was asked, and
 * judges the combinations once the loop is over, so they do not depend on the order of the
 * options. The help is gathered as wide characters in a usage_text, whose running column lets the
 * topic names wrap, and is turned into bytes at the end. The refusing and showing functions never
 * return, and their callers rely on that.
 */
#include "hosts/posix/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "hosts/posix/posix_host.h"
#include "practice/practice.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "worksheet/worksheet.h"
#include "sansu_version.h"

namespace sansu {

namespace {

// The help, in parts around what the topic table (practice/topics.h) and
// the most levels of a topic fill in.
constexpr const wchar_t* usage_japanese_start =
    L"使い方: sansu [オプション]...\n"
    L"小学生のための算数の練習です。メニューから練習を数字のキーで選び、\n"
    L"数を一行に打ち込むと、答えを途中の式まで示します。\n"
    L"メニューで Esc を押すと終わります。\n"
    L"\n"
    L"  -p, --practice 練習のモード: 問題が出て、答えを打つと、まちがえた所を\n"
    L"                 途中の式に示します\n"
    L"      --level N  練習で、どの単元も N 段目 (1〜";
// Goes on inside the bracket that usage_japanese_start leaves open; the number from most_levels()
// is written between the two, so they have to be changed together.
constexpr const wchar_t* usage_japanese_levels =
    L") から始めます\n"
    L"                 (ふつうは記録に残る前回の段の続き)\n"
    L"      --seed CODE  練習の一回目の問題を CODE (英数字 1〜16 字) で決め、\n"
    L"                 同じ問題をもう一度出せるようにします\n"
    L"      --steps    練習で、答えだけでなく途中の式も一つずつ書きます。はじめは\n"
    L"                 さいごの式だけを書き、できるようになると前の式も書きます\n"
    L"      --steps=all  練習で、途中の式を始めからぜんぶ書きます\n"
    L"      --no-record  練習の記録を読みも書きもしません\n"
    L"      --pupil NAME  練習するのは NAME (10 字まで) です。一つのログインを\n"
    L"                 何人かで使うとき、一人ひとりの記録とレベルを分けます\n"
    L"  -h, --help     この説明を出して終わります\n"
    L"  -V, --version  名前、版、著作権と使用許諾を出して終わります\n"
    L"      --ambiguous-width=narrow|wide|auto\n"
    L"                 罫線のような幅のあいまいな字を、端末が一桁で書くか\n"
    L"                 (narrow)、二桁で書くか (wide)。auto (ふつう) は始めに\n"
    L"                 端末にたずねます。環境変数 SANSU_AMBIGUOUS_WIDTH でも\n"
    L"                 決められます。\n"
    L"\n"
    L"  sansu --worksheet 題[:レベル] [オプション]...\n"
    L"                 印刷するプリント (HTML) を標準出力に書きます。題は\n";
// Added as a single piece, so it is never broken: its 15 wide characters take 30 columns, and it
// moves to a new line when it would start at column 50 or later.
constexpr const wchar_t* usage_japanese_topics_end = L"日本語の名前でも指定できます。";
constexpr const wchar_t* usage_japanese_end =
    L"      --count N        一枚の問題の数 (1〜200、ふつうは一ページ分)\n"
    L"      --versions K     問題のちがうプリントを K 枚 (1〜100)\n"
    L"      --seed CODE      同じプリントをもう一度 (英数字 1〜16 字)\n"
    L"      --answers, --no-answers  答えのページを付ける (ふつう) か付けないか\n"
    L"      --title TEXT     プリントの題 (80 字まで)\n"
    L"      --paper a4|b5    用紙 (ふつうは a4)\n"
    L"\n"
    L"  sansu --report ファイル...\n"
    L"                 練習の記録 (端末の記録、ページの CSV ファイル、- は標準入力)\n"
    L"                 から、先生のためのクラスの記録 (HTML) を標準出力に書きます。\n"
    L"\n"
    L"不具合の報告先: " SANSU_BUG_ADDRESS "\n"
    L"sansu のホームページ: <" SANSU_HOMEPAGE ">\n"
    L"\n";

// The English parts must stay ASCII, since put_english_usage writes one byte for each character,
// and under 2048 characters each, since its conversion buffer cuts off the rest.
constexpr const char* usage_english_start =
    "Usage: sansu [OPTION]...\n"
    "Arithmetic practice for primary-school pupils: choose an exercise from the\n"
    "menu with its digit, type the numbers on one line, and the answer is shown\n"
    "worked step by step. Escape at the menu ends the program.\n"
    "\n"
    "  -p, --practice practice: the program poses the problems, checks the typed\n"
    "                 answers and marks the step of the working that was missed\n"
    "      --level N  in practice, start every topic at level N (1 to ";
constexpr const char* usage_english_levels =
    ") instead\n"
    "                 of where the record left it\n"
    "      --seed CODE  make the first round of practice the one of CODE (1 to 16\n"
    "                 letters and digits), to give the same problems again\n"
    "      --steps    in practice, write the working step by step, not the answer\n"
    "                 alone: the last step first, the earlier ones as they are\n"
    "                 mastered\n"
    "      --steps=all  in practice, write every step of the working from the start\n"
    "      --no-record  in practice, neither read nor keep the record of answers\n"
    "      --pupil NAME  the pupil practising is NAME (at most 10 characters):\n"
    "                 on a login several pupils share, each keeps a record and\n"
    "                 levels of their own\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version, copyright and licence and exit\n"
    "      --ambiguous-width=narrow|wide|auto\n"
    "                 whether the terminal draws characters of ambiguous width,\n"
    "                 such as the box line, one column wide (narrow) or two\n"
    "                 (wide); auto, the default, asks the terminal at start.\n"
    "                 The environment variable SANSU_AMBIGUOUS_WIDTH sets the same.\n"
    "\n"
    "  sansu --worksheet TOPIC[:LEVEL] [OPTION]...\n"
    "                 writes a worksheet to print (HTML) to standard output.\n";
// Unlike the Japanese closing words, this is split at its blanks by english_topics and wrapped
// word by word; it has to fit the 128 characters of the buffer there.
constexpr const char* usage_english_topics_end =
    "(or the Japanese names above); LEVEL: 1 (the default) and up.";
constexpr const char* usage_english_end =
    "      --count N        problems on each sheet (1 to 200, default a full page)\n"
    "      --versions K     K sheets, each with problems of its own (1 to 100)\n"
    "      --seed CODE      the same sheets again (1 to 16 letters and digits)\n"
    "      --answers, --no-answers  with the key's pages (the default) or without\n"
    "      --title TEXT     the sheets' title (at most 80 characters)\n"
    "      --paper a4|b5    the paper (default a4)\n"
    "\n"
    "  sansu --report FILE...\n"
    "                 writes the class report (HTML) of these records of practice\n"
    "                 (the terminal's records, the page's CSV files; - for standard\n"
    "                 input) to standard output, for the teacher.\n"
    "\n"
    "Keys, exercises, practice and its record: man sansu\n"
    "\n"
    "Report bugs to: " SANSU_BUG_ADDRESS "\n"
    "sansu home page: <" SANSU_HOMEPAGE ">\n";

// The help's lines of topics stand under its option texts, and end by the
// column a terminal of 80 keeps clear.
constexpr int usage_indent = 17;
// Counted as columns filled, so a wrapped line has 79 - 17 = 62 columns for its pieces.
constexpr int usage_last_column = 79;

// One half of the help, written up before it goes out: wide characters for
// the Japanese, which the locale's encoding then spells.
struct usage_text {
  // Holds one language's whole help; usage_add stops at 4095 characters to keep the last place for
  // the null, and drops what does not fit without a word.
  wchar_t text[4096];
  int length;
  int column;  // of the line being written, a wide character taking two
};

// The other usage_add functions all write through this one, which keeps length and column in step
// with the text. Anything beyond ASCII counts as two columns, as Japanese characters are drawn.
void usage_add(usage_text& u, const wchar_t* text) {
  for (; *text != L'\0' && u.length < 4095; ++text) {
    u.text[u.length++] = *text;
    u.column = *text == L'\n' ? 0 : u.column + (*text < 0x80 ? 1 : 2);
  }
  u.text[u.length] = L'\0';
}

// For short ASCII words: a byte becomes a character of its own, so UTF-8 has to go through
// wide_of_utf8 instead, and anything after 63 bytes is dropped.
void usage_add_ascii(usage_text& u, std::string_view text) {
  wchar_t wide[64];
  std::size_t n = 0;
  for (; n < text.size() && n < 63; ++n) wide[n] = static_cast<unsigned char>(text[n]);
  wide[n] = L'\0';
  usage_add(u, wide);
}

// A piece of a wrapped run, on a new line when it would pass the last
// column; a blank before it where the run parts its pieces with blanks.
void usage_add_piece(usage_text& u, const wchar_t* piece, bool blank_before) {
  // The blank counts towards the width. At column 76 a blank and two letters end at 79 and stay on
  // the line; a blank and three letters would reach 80 and wrap.
  int width = blank_before ? 1 : 0;
  for (const wchar_t* p = piece; *p != L'\0'; ++p) width += *p < 0x80 ? 1 : 2;
  // The test against the indent keeps a piece wider than a whole line where it is when the line is
  // still empty; wrapping it would only leave an empty line behind.
  if (u.column > usage_indent && u.column + width > usage_last_column) {
    usage_add(u, L"\n");
    blank_before = false;
  }
  // Column 0 means a line was just ended, here or by the text before the topics, so the indent
  // goes in and takes the place of the blank.
  if (u.column == 0) {
    for (int i = 0; i < usage_indent; ++i) usage_add(u, L" ");
  } else if (blank_before) {
    usage_add(u, L" ");
  }
  usage_add(u, piece);
}

// UTF-8 text (the worksheets' names of the topics) as wide characters.
void wide_of_utf8(std::string_view text, wchar_t* out, std::size_t capacity) {
  std::size_t n = 0;
  // Stops one short of the capacity to leave room for the null; longer text is cut at a whole
  // character.
  for (std::size_t i = 0; i < text.size() && n + 1 < capacity;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the text has to be well-formed UTF-8, as the
    // bytes are not checked. For E6 9C 80 two follow: the mask 0x3F >> 2 = 0x0F leaves 6, then 6
    // << 6 | 0x1C = 0x19C, then 0x19C << 6 | 0 = 0x6700.
    const int trail = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    std::uint32_t c = trail == 0 ? lead : lead & (0x3Fu >> trail);
    for (int k = 1; k <= trail && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    out[n++] = static_cast<wchar_t>(c);
    i += static_cast<std::size_t>(trail) + 1;
  }
  out[n] = L'\0';
}

void usage_add_number(usage_text& u, int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  usage_add_ascii(u, digits);
}

// Each choice of topic as "lcm (最小公倍数)、", wrapped, then the closing words.
void japanese_topics(usage_text& u) {
  for (int choice = 0; choice < topic_choice_count; ++choice) {
    wchar_t piece[64];
    wchar_t name[32];
    wide_of_utf8(worksheet_topic_name(choice), name, 32);
    // The precision carries the length of romaji, so the print does not depend on a null after it.
    std::swprintf(piece, 64, L"%.*s (%ls)%ls", static_cast<int>(choice_words(choice).romaji.size()),
                  choice_words(choice).romaji.data(), name, choice + 1 < topic_choice_count ? L"、" : L"。");
    // The comma or full stop is part of the piece, so a line never begins with one.
    usage_add_piece(u, piece, false);
  }
  usage_add_piece(u, usage_japanese_topics_end, false);
  usage_add(u, L"\n");
}

// "TOPIC: lcm gcd ... mixed (or the Japanese names above); ...", wrapped
// word by word.
void english_topics(usage_text& u) {
  usage_add_piece(u, L"TOPIC:", false);
  for (int choice = 0; choice < topic_choice_count; ++choice) {
    wchar_t word[32];
    wide_of_utf8(choice_words(choice).romaji, word, 32);
    usage_add_piece(u, word, true);
  }
  wchar_t rest[128];
  wide_of_utf8(usage_english_topics_end, rest, 128);
  // Cuts the words out in place, overwriting the blank after each with a null, which is why the
  // text was first copied to rest.
  for (wchar_t* word = rest; *word != L'\0';) {
    wchar_t* end = word;
    while (*end != L'\0' && *end != L' ') ++end;
    // Noted before the null is written: afterwards the end of the text and a cut blank look the
    // same, and the step to end + 1 would run past the end.
    const bool last = *end == L'\0';
    *end = L'\0';
    usage_add_piece(u, word, true);
    word = last ? end : end + 1;
  }
  usage_add(u, L"\n");
}

// Everything written to standard output must have arrived before the exit
// status says so.
[[noreturn]] void finish_output() {
  // Buffered output may fail only when it is flushed, on a full disk for example, while ferror
  // remembers a failure of an earlier write. Either one makes the exit status 1.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    say_write_error(errno);
    std::exit(1);
  }
  std::exit(0);
}

// The Japanese half of the help in the locale's encoding; left out where
// the locale cannot spell it.
void put_japanese_usage() {
  // The buffers are static because of their size: the one for the bytes alone has 4096 times
  // MB_LEN_MAX of them, too much to put on the stack lightly.
  static usage_text u;
  u = {};
  usage_add(u, usage_japanese_start);
  usage_add_number(u, most_levels());
  usage_add(u, usage_japanese_levels);
  japanese_topics(u);
  usage_add(u, usage_japanese_end);
  static char text[4096 * MB_LEN_MAX];
  std::size_t length = 0;
  std::mbstate_t state{};
  for (int i = 0; i < u.length; ++i) {
    // The bytes cannot overflow: there are at most 4095 characters, and wcrtomb writes no more
    // than MB_LEN_MAX bytes for one. The state is carried from character to character for
    // encodings that shift.
    const std::size_t n = std::wcrtomb(text + length, u.text[i], &state);
    // Nothing has been written yet, so a character the locale lacks leaves out the whole half
    // rather than cutting it short; the English half still follows.
    if (n == static_cast<std::size_t>(-1)) return;
    length += n;
  }
  std::fwrite(text, 1, length, stdout);
}

// The parts are widened only because usage_add, which counts the columns for english_topics, takes
// wide characters; the loop at the end narrows them again.
void put_english_usage() {
  static usage_text u;
  u = {};
  static wchar_t part[2048];
  wide_of_utf8(usage_english_start, part, 2048);
  usage_add(u, part);
  usage_add_number(u, most_levels());
  wide_of_utf8(usage_english_levels, part, 2048);
  usage_add(u, part);
  english_topics(u);
  wide_of_utf8(usage_english_end, part, 2048);
  usage_add(u, part);
  for (int i = 0; i < u.length; ++i) std::putchar(static_cast<char>(u.text[i]));
}

// The Japanese half has to come first, as the English one refers to "the Japanese names above".
[[noreturn]] void show_usage() {
  put_japanese_usage();
  put_english_usage();
  finish_output();
}

// The result of fputs is not looked at here because finish_output checks the stream for errors.
[[noreturn]] void show_version() {
  std::fputs("sansu " SANSU_VERSION "\n"
             "Copyright (C) " SANSU_COPYRIGHT "\n"
             "License MIT: <https://opensource.org/license/mit>\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n",
             stdout);
  finish_output();
}

// The phrase in what is completed by the word, as in "unexpected operand" and the operand. It is
// printed through %s and is no format itself, so a number in it must be filled in beforehand, as
// for --level.
[[noreturn]] void refuse_usage(const char* what, const char* word) {
  char shown[quoted_capacity];
  std::fprintf(stderr, "sansu: %s %s; see 'sansu --help'\n", what, quoted(word, shown));
  std::exit(2);
}

// A long option the word (--na or --na=value) abbreviates where more than
// one begins so and none is named in full: the options named, as
// "--name, --name or --name", and false where it is no such word.
bool ambiguous_names(const char* word, const option* options, char (&names)[160]) {
  // Goes over the table twice: first to count the names that begin so, giving up at an exact
  // match, then to list them. For "--p" it counts three and writes "--paper, --practice or
  // --pupil"; "--version" is a name in full, although "--versions" begins with it too.
  if (std::strncmp(word, "--", 2) != 0) return false;
  const char* name = word + 2;
  const std::size_t length = std::strcspn(name, "=");
  int count = 0;
  for (const option* o = options; o->name != nullptr; ++o) {
    if (std::strncmp(o->name, name, length) == 0 && std::strlen(o->name) == length) return false;
    if (std::strncmp(o->name, name, length) == 0) ++count;
  }
  if (count < 2) return false;
  names[0] = '\0';
  int listed = 0;
  for (const option* o = options; o->name != nullptr; ++o) {
    if (std::strncmp(o->name, name, length) != 0) continue;
    // The joint depends on the count from the first pass: nothing before the first name, " or "
    // before the last, a comma between the others.
    const char* joint = listed == 0 ? "" : listed == count - 1 ? " or " : ", ";
    const std::size_t at = std::strlen(names);
    // Appends within the room that is left, so a list too long for names is cut off.
    std::snprintf(names + at, sizeof names - at, "%s--%s", joint, o->name);
    ++listed;
  }
  return true;
}

// The option at fault, as the user wrote it.
[[noreturn]] void refuse_option(int choice, char** argv, int previous, const option* options) {
  // getopt_long steps optind past an element once it is done with it, so the fault is in the one
  // before. In a group such as -xh it is still inside the element after x: optind has not moved,
  // and previous is the index.
  const char* word = argv[optind > previous ? optind - 1 : previous];
  char names[160];
  // An optopt of 0 marks a long option that matched no single entry, either unknown or ambiguous;
  // ambiguous_names tells the two apart.
  if (choice == '?' && optopt == 0 && ambiguous_names(word, options, names)) {
    char shown[quoted_capacity];
    std::fprintf(stderr, "sansu: ambiguous option %s: %s; see 'sansu --help'\n", quoted(word, shown),
                 names);
    std::exit(2);
  }
  if (std::strncmp(word, "--", 2) != 0) {
    // One letter of a group such as -xh.
    static char letter[3] = {'-', '?', '\0'};
    letter[1] = static_cast<char>(optopt);
    // word is used after this block ends, so the letters it points to have to be static.
    word = letter;
  }
  if (choice == ':') refuse_usage("missing value for option", word);
  // For a long option, a nonzero optopt means it was recognised but given a value it does not
  // take, as in --help=x. An unknown single letter sets optopt too, hence the look at the second
  // dash.
  if (optopt != 0 && word[1] == '-') refuse_usage("no value is taken by option", word);
  refuse_usage("unknown option", word);
}

// A level: one digit, from 1 to the most levels a topic has.
bool read_level(const char* text, std::int32_t& level) {
  // An empty text fails at its first character, and "12" at its second. One digit is enough only
  // while most_levels() is at most 9.
  if (text[0] < '1' || text[0] > '9' || text[1] != '\0') return false;
  level = text[0] - '0';
  return level <= most_levels();
}

// The code of practice's first round.
bool read_code(const char* text, char (&code)[code_capacity]) {
  // The check has to come before the copy, which has no bound of its own and relies on a valid
  // code fitting code_capacity with its null.
  if (!code_is_valid(text)) return false;
  std::memcpy(code, text, std::strlen(text) + 1);
  return true;
}

}  // namespace

// Apart from first_code, which is copied, the texts in the result point into argv, so argv must
// outlive it. An option given twice keeps its last value. The ambiguous width is not part of the
// result: it goes straight into posix.ambiguous.
command_request read_command_line(int argc, char** argv) {
  // The last column is what getopt_long returns and the switch below tests, so the letters must
  // differ; 'p' is practice and 'P' paper. Of these only h, V and p can also be typed as single
  // letters. The null entry ends the table for getopt_long and for ambiguous_names.
  static const option options[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"ambiguous-width", required_argument, nullptr, 'w'},
      {"worksheet", required_argument, nullptr, 's'},
      {"count", required_argument, nullptr, 'c'},
      {"versions", required_argument, nullptr, 'k'},
      {"seed", required_argument, nullptr, 'e'},
      {"title", required_argument, nullptr, 't'},
      {"paper", required_argument, nullptr, 'P'},
      {"answers", no_argument, nullptr, 'a'},
      {"no-answers", no_argument, nullptr, 'n'},
      {"practice", no_argument, nullptr, 'p'},
      {"level", required_argument, nullptr, 'l'},
      {"no-record", no_argument, nullptr, 'r'},
      {"report", no_argument, nullptr, 'R'},
      {"pupil", required_argument, nullptr, 'u'},
      {"steps", optional_argument, nullptr, 'W'},
      {nullptr, 0, nullptr, 0},
  };
  // Zeroing gives the defaults that need no option: start_level 0 (where the record left it), an
  // empty first_code, no pupil and no topic.
  command_request asked{};
  asked.mode = mode_menu;
  asked.keep_record = true;
  worksheet_words& sheet = asked.sheet;
  sheet.answers = true;
  bool practice_asked = false;
  const char* sheet_only = nullptr;     // an option of the worksheet's, as given
  const char* practice_only = nullptr;  // an option of practice's, as given
  const char* other_than_report = nullptr;  // an option that is not --report's
  bool report_asked = false;
  opterr = 0;  // the messages are this program's own, one line each
  for (;;) {
    // Kept from before the call because refuse_option compares it with the new optind to find the
    // element at fault.
    const int previous = optind;
    // The leading colon makes a missing value come back as ':' instead of '?', which lets
    // refuse_option name it as such.
    const int choice = getopt_long(argc, argv, ":hVp", options, nullptr);
    if (choice == -1) break;
    // --ambiguous-width is the one other option that may stand beside --report.
    if (choice != 'R' && choice != 'w') other_than_report = argv[previous];
    switch (choice) {
      case 'h':
        // Answers at once, without reading on: a bad value earlier on the line has been refused
        // already, one after it goes unnoticed.
        show_usage();
      case 'V':
        show_version();
      case 'w':
        if (!read_ambiguous_width(optarg, posix.ambiguous))
          refuse_usage("--ambiguous-width takes narrow, wide or auto, not", optarg);
        break;
      case 's': sheet.topic = optarg; break;
      case 'e': sheet.seed = optarg; break;  // practice's and the worksheet's
      case 'c':
      case 'k':
      case 't':
      case 'P':
      case 'a':
      case 'n':
        // These options share one case so that each also sets sheet_only, which is refused below
        // when no --worksheet is given.
        if (choice == 'c') sheet.count = optarg;
        if (choice == 'k') sheet.versions = optarg;
        if (choice == 't') sheet.title = optarg;
        if (choice == 'P') sheet.paper = optarg;
        if (choice == 'a' || choice == 'n') sheet.answers = choice == 'a';
        sheet_only = argv[previous];
        break;
      case 'p': practice_asked = true; break;
      case 'l':
        if (!read_level(optarg, asked.start_level)) {
          char what[64];
          std::snprintf(what, sizeof what, "--level takes a level from 1 to %d, not", most_levels());
          refuse_usage(what, optarg);
        }
        practice_only = argv[previous];
        break;
      case 'r':
        asked.keep_record = false;
        practice_only = argv[previous];
        break;
      case 'R': report_asked = true; break;
      case 'u':
        asked.pupil = optarg;
        practice_only = argv[previous];
        break;
      case 'W':
        // An optional value counts only when joined by "=". In "--steps all" optarg is null and
        // "all" is left as an operand, which is refused after the loop.
        if (optarg != nullptr && std::strcmp(optarg, "all") != 0) {
          refuse_usage("--steps takes all or no value, not", optarg);
        }
        asked.working = optarg == nullptr ? working_steps : working_all;
        asked.working_given = true;
        practice_only = argv[previous];
        break;
      default:
        refuse_option(choice, argv, previous, options);
    }
  }
  // Has to come before the test for operands, since a report is the one mode that takes them.
  if (report_asked) {
    if (other_than_report != nullptr) refuse_usage("--report does not go with", other_than_report);
    if (optind == argc) {
      std::fputs("sansu: --report needs one or more record files ('-' for standard input); "
                 "see 'sansu --help'\n", stderr);
      std::exit(2);
    }
    asked.mode = mode_report;
    // getopt_long has moved the operands behind the options, so they run from optind to the end:
    // for "sansu --report a b" argc is 4 and optind 2, which gives 2 files.
    asked.file_count = argc - optind;
    asked.files = argv + optind;
    return asked;
  }
  if (optind < argc) refuse_usage("unexpected operand", argv[optind]);
  if (practice_asked && sheet.topic != nullptr) refuse_usage("--practice does not go with", "--worksheet");
  if (practice_only != nullptr && !practice_asked) refuse_usage("--practice is needed for option", practice_only);
  // Returns before the seed is looked at, so a worksheet's seed goes on unchecked like its other
  // words.
  if (sheet.topic != nullptr) {
    asked.mode = mode_worksheet;
    return asked;
  }
  if (sheet_only != nullptr) refuse_usage("--worksheet TOPIC is needed for option", sheet_only);
  // --seed serves two modes and so sets neither sheet_only nor practice_only; it needs this test
  // of its own. With practice the code is checked and copied to first_code.
  if (sheet.seed != nullptr) {
    if (!practice_asked) refuse_usage("--practice or --worksheet TOPIC is needed for option", "--seed");
    if (!read_code(sheet.seed, asked.first_code)) {
      refuse_usage("--seed takes 1 to 16 ASCII letters and digits, not", sheet.seed);
    }
  }
  if (practice_asked) asked.mode = mode_practice;
  return asked;
}

}  // namespace sansu
