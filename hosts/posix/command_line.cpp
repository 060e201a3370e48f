#include "hosts/posix/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "hosts/posix/posix_host.h"
#include "hosts/posix/terminal_front.h"
#include "hosts/posix/worksheet_command.h"
#include "sansu_version.h"

namespace sansu {

namespace {

constexpr const wchar_t* usage_japanese =
    L"使い方: sansu [オプション]\n"
    L"小学生のための算数の練習です。メニューから練習を数字のキーで選び、\n"
    L"数を一行に打ち込むと、答えを途中の式まで示します。\n"
    L"メニューで Esc を押すと終わります。\n"
    L"\n"
    L"  -h, --help     この説明を出して終わります\n"
    L"  -V, --version  名前と版を出して終わります\n"
    L"      --ambiguous-width=narrow|wide|auto\n"
    L"                 罫線のような幅のあいまいな字を、端末が一桁で書くか\n"
    L"                 (narrow)、二桁で書くか (wide)。auto (ふつう) は始めに\n"
    L"                 端末にたずねます。環境変数 SANSU_AMBIGUOUS_WIDTH でも\n"
    L"                 決められます。\n"
    L"\n"
    L"  sansu --worksheet 題[:レベル] [オプション]\n"
    L"                 印刷するプリント (HTML) を標準出力に書きます。題は\n"
    L"                 lcm (最小公倍数)、gcd (最大公約数)、reduce (約分)、\n"
    L"                 common (通分)、add (たし算)、subtract (ひき算)、\n"
    L"                 mixed (まぜて)。日本語の名前でも指定できます。\n"
    L"      --count N        一枚の問題の数 (1〜200、ふつうは 12)\n"
    L"      --versions K     問題のちがうプリントを K 枚 (1〜100)\n"
    L"      --seed CODE      同じプリントをもう一度 (英数字 1〜16 字)\n"
    L"      --answers, --no-answers  答えのページを付ける (ふつう) か付けないか\n"
    L"      --title TEXT     プリントの題 (80 字まで)\n"
    L"      --paper a4|b5    用紙 (ふつうは a4)\n"
    L"\n";

constexpr const char* usage_english =
    "Usage: sansu [OPTION]\n"
    "Arithmetic practice for primary-school pupils: choose an exercise from the\n"
    "menu with its digit, type the numbers on one line, and the answer is shown\n"
    "worked step by step. Escape at the menu ends the program.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the name and version and exit\n"
    "      --ambiguous-width=narrow|wide|auto\n"
    "                 whether the terminal draws characters of ambiguous width,\n"
    "                 such as the box line, one column wide (narrow) or two\n"
    "                 (wide); auto, the default, asks the terminal at start.\n"
    "                 The environment variable SANSU_AMBIGUOUS_WIDTH sets the same.\n"
    "\n"
    "  sansu --worksheet TOPIC[:LEVEL] [OPTION]\n"
    "                 writes a worksheet to print (HTML) to standard output.\n"
    "                 TOPIC: lcm gcd reduce common add subtract mixed (or the\n"
    "                 Japanese names above); LEVEL: 1 (the default) and up.\n"
    "      --count N        problems on each sheet (1 to 200, default 12)\n"
    "      --versions K     K sheets, each with problems of its own (1 to 100)\n"
    "      --seed CODE      the same sheets again (1 to 16 letters and digits)\n"
    "      --answers, --no-answers  with the key's pages (the default) or without\n"
    "      --title TEXT     the sheets' title (at most 80 characters)\n"
    "      --paper a4|b5    the paper (default a4)\n"
    "\n"
    "Keys and exercises: man sansu\n";

// Everything written to standard output must have arrived before the exit
// status says so.
[[noreturn]] void finish_output() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    say_write_error(errno);
    std::exit(1);
  }
  std::exit(0);
}

// The Japanese half of the help in the locale's encoding; left out where
// the locale cannot spell it.
void put_japanese_usage() {
  char text[4096];
  std::size_t length = 0;
  std::mbstate_t state{};
  for (const wchar_t* p = usage_japanese; *p != L'\0'; ++p) {
    if (sizeof text - length < MB_LEN_MAX) return;
    const std::size_t n = std::wcrtomb(text + length, *p, &state);
    if (n == static_cast<std::size_t>(-1)) return;
    length += n;
  }
  std::fwrite(text, 1, length, stdout);
}

[[noreturn]] void show_usage() {
  put_japanese_usage();
  std::fputs(usage_english, stdout);
  finish_output();
}

[[noreturn]] void show_version() {
  std::fputs("sansu " SANSU_VERSION "\n", stdout);
  finish_output();
}

[[noreturn]] void refuse_usage(const char* what, const char* word) {
  std::fprintf(stderr, "sansu: %s '%s'; see 'sansu --help'\n", what, word);
  std::exit(2);
}

// The option at fault, as the user wrote it.
[[noreturn]] void refuse_option(int choice, char** argv, int previous) {
  const char* word = argv[optind > previous ? optind - 1 : previous];
  if (std::strncmp(word, "--", 2) != 0) {
    // One letter of a group such as -xh.
    static char letter[3] = {'-', '?', '\0'};
    letter[1] = static_cast<char>(optopt);
    word = letter;
  }
  if (choice == ':') refuse_usage("missing value for option", word);
  if (optopt != 0 && word[1] == '-') refuse_usage("no value is taken by option", word);
  refuse_usage("unknown option", word);
}

}  // namespace

void read_command_line(int argc, char** argv) {
  static const option options[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"ambiguous-width", required_argument, nullptr, 'w'},
      {"worksheet", required_argument, nullptr, 's'},
      {"count", required_argument, nullptr, 'c'},
      {"versions", required_argument, nullptr, 'k'},
      {"seed", required_argument, nullptr, 'e'},
      {"title", required_argument, nullptr, 't'},
      {"paper", required_argument, nullptr, 'p'},
      {"answers", no_argument, nullptr, 'a'},
      {"no-answers", no_argument, nullptr, 'n'},
      {nullptr, 0, nullptr, 0},
  };
  worksheet_words sheet{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true};
  const char* sheet_only = nullptr;  // an option of the worksheet's, as given
  opterr = 0;  // the messages are this program's own, one line each
  for (;;) {
    const int previous = optind;
    const int choice = getopt_long(argc, argv, ":hV", options, nullptr);
    if (choice == -1) break;
    switch (choice) {
      case 'h':
        show_usage();
      case 'V':
        show_version();
      case 'w':
        if (!read_ambiguous_width(optarg, ambiguous_setting))
          refuse_usage("--ambiguous-width takes narrow, wide or auto, not", optarg);
        break;
      case 's': sheet.topic = optarg; break;
      case 'c': sheet.count = optarg; break;
      case 'k': sheet.versions = optarg; break;
      case 'e': sheet.seed = optarg; break;
      case 't': sheet.title = optarg; break;
      case 'p': sheet.paper = optarg; break;
      case 'a': sheet.answers = true; break;
      case 'n': sheet.answers = false; break;
      default:
        refuse_option(choice, argv, previous);
    }
    if (choice != 's' && choice != 'w') sheet_only = argv[previous];
  }
  if (optind < argc) refuse_usage("unexpected operand", argv[optind]);
  if (sheet.topic != nullptr) print_worksheet(sheet);
  if (sheet_only != nullptr) refuse_usage("--worksheet TOPIC is needed for option", sheet_only);
}

}  // namespace sansu
