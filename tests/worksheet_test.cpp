// The printed worksheet, seen from outside: the built program run with
// --worksheet, its document read back, each problem and its key checked
// against exact arithmetic done here, on the numbers read from the text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using outcome = sansu_test::command_run;

// Runs the program with `args`; standard output to a file, or to /dev/full.
outcome run(const std::vector<std::string>& args, bool to_full_disk = false,
            const char* locale = "C.UTF-8", const std::string& locale_dir = "") {
  return sansu_test::run_command(args, {to_full_disk, locale, locale_dir});
}

std::string sheet(const std::vector<std::string>& options) {
  std::vector<std::string> args{"--worksheet"};
  args.insert(args.end(), options.begin(), options.end());
  const outcome o = run(args);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  return o.out;
}

// ---- Exact arithmetic ----

struct rational {
  std::int64_t num;
  std::int64_t den;
};

rational make(std::int64_t num, std::int64_t den) {
  const std::int64_t g = std::gcd(num, den);
  return {num / g, den / g};
}
rational operator+(rational x, rational y) {
  return make(x.num * y.den + y.num * x.den, x.den * y.den);
}
rational operator-(rational x, rational y) {
  return make(x.num * y.den - y.num * x.den, x.den * y.den);
}
bool operator==(rational x, rational y) { return x.num * y.den == y.num * x.den; }

// ---- The document read back ----

// A number of the screen's notation: full-width digits, "－" for minus.
std::int64_t wide_value(const std::string& text) {
  std::int64_t value = 0;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const std::string c = text.substr(i, 3);
    if (c == "－") {
      negative = true;
    } else {
      value = value * 10 + (static_cast<unsigned char>(c[2]) - 0x90);
    }
  }
  return negative ? -value : value;
}

struct operand {
  bool has_whole = false;
  bool has_fraction = false;
  std::int64_t whole = 0, num = 0, den = 1;
  rational value() const { return make(whole * den + num, den); }
};

struct figure {
  std::vector<operand> operands;
  std::string op;  // "＋", "－", "と" or empty
};

// The text between `open` (searched for from `at`) and the next `close`;
// `at` moves past it. False when there is none.
bool next_between(const std::string& text, std::size_t& at, const std::string& open,
                  const std::string& close, std::string& found) {
  const std::size_t start = text.find(open, at);
  if (start == std::string::npos) return false;
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string::npos) return false;
  found = text.substr(start + open.size(), end - start - open.size());
  at = end + close.size();
  return true;
}

// Every text between `open` and `close`, in order.
std::vector<std::string> all_between(const std::string& text, const std::string& open,
                                     const std::string& close) {
  std::vector<std::string> found;
  std::string one;
  for (std::size_t at = 0; next_between(text, at, open, close, one);) found.push_back(one);
  return found;
}

// A figure's operands: a whole part, a fraction, or both, each in its
// <span class="m">; the operator between a pair's.
figure read_figure(const std::string& html) {
  figure f;
  const std::string operand_open = "<span class=\"m\">";
  for (std::size_t at = html.find(operand_open); at != std::string::npos;
       at = html.find(operand_open, at)) {
    at += operand_open.size();
    operand x;
    std::size_t next = at;
    std::string text;
    const std::string whole_open = "<span class=\"w\">";
    const std::string fraction_open = "<span class=\"f\">";
    if (html.compare(at, whole_open.size(), whole_open) == 0 &&
        next_between(html, next, whole_open, "</span>", text)) {
      x.has_whole = true;
      x.whole = wide_value(text);
      at = next;
    }
    if (html.compare(at, fraction_open.size(), fraction_open) == 0) {
      x.has_fraction = next_between(html, at, "<span class=\"n\">", "</span>", text);
      x.num = wide_value(text);
      next_between(html, at, "<span class=\"d\">", "</span>", text);
      x.den = wide_value(text);
    }
    f.operands.push_back(x);
  }
  std::size_t at = 0;
  next_between(html, at, "<span class=\"op\">", "</span>", f.op);
  return f;
}

// The figures of one list item, split at each "＝", or its sentences.
struct item {
  int number = 0;
  std::vector<figure> figures;
  std::vector<std::string> sentences;
};

struct page {
  bool key = false;
  std::string code;
  std::vector<item> items;
};

std::vector<page> read_pages(const std::string& html) {
  std::vector<page> pages;
  std::string body;
  for (std::size_t at = 0; next_between(html, at, "<section class=\"page ", "</section>", body);) {
    page p;
    p.key = body.rfind("key\">", 0) == 0;
    const std::size_t code = body.find("コード ");
    for (std::size_t i = code + std::string("コード ").size();
         code != std::string::npos && std::isalnum(static_cast<unsigned char>(body[i])); ++i) {
      p.code += body[i];
    }
    for (const std::string& text : all_between(body, "<li>", "</li>")) {
      item it;
      std::size_t n = 0;
      std::string number;
      if (next_between(text, n, "<span class=\"no\">（", "）</span>", number))
        it.number = static_cast<int>(wide_value(number));
      std::size_t start = 0;
      for (;;) {
        const std::size_t fig = text.find("<span class=\"fig\"", start);
        if (fig == std::string::npos) break;
        std::size_t end = text.find("<span class=\"eq\">", fig);
        if (end == std::string::npos) end = text.size();
        it.figures.push_back(read_figure(text.substr(fig, end - fig)));
        start = end;
      }
      it.sentences = all_between(text, "<span class=\"say\">", "</span>");
      p.items.push_back(it);
    }
    pages.push_back(p);
  }
  return pages;
}

// The problems of each sheet (or each key), in order, from the pages.
std::vector<std::vector<item>> parts(const std::vector<page>& pages, bool key) {
  std::vector<std::vector<item>> result;
  std::string code;
  for (const page& p : pages) {
    if (p.key != key) continue;
    if (result.empty() || p.code != code || (!p.items.empty() && p.items[0].number == 1)) {
      result.emplace_back();
      code = p.code;
    }
    result.back().insert(result.back().end(), p.items.begin(), p.items.end());
  }
  return result;
}

std::vector<std::int64_t> numbers_in(const std::string& sentence) {
  std::vector<std::int64_t> values;
  for (std::size_t i = 0; i < sentence.size();) {
    if (!std::isdigit(static_cast<unsigned char>(sentence[i]))) {
      ++i;
      continue;
    }
    std::int64_t value = 0;
    for (; i < sentence.size() && std::isdigit(static_cast<unsigned char>(sentence[i])); ++i)
      value = value * 10 + (sentence[i] - '0');
    values.push_back(value);
  }
  return values;
}

rational value_of(const figure& f) {
  rational v = f.operands.at(0).value();
  if (f.operands.size() == 2)
    v = f.op == "－" ? v - f.operands[1].value() : v + f.operands[1].value();
  return v;
}

// In lowest terms and, above 1, a whole part with a proper fraction; a
// whole number alone.
bool in_lowest_form(const figure& f) {
  if (f.operands.size() != 1) return false;
  const operand& x = f.operands[0];
  if (!x.has_fraction) return x.has_whole;
  return x.num > 0 && x.num < x.den && std::gcd(x.num, x.den) == 1;
}

// ---- Tests ----

TEST(Worksheet, SameOptionsAndCodeGiveTheSameBytesAndAnotherCodeOtherProblems) {
  const std::vector<std::string> options{"mixed:4", "--count", "20",    "--versions",
                                         "3",       "--seed",  "Class5"};
  const std::string first = sheet(options);
  EXPECT_TRUE(first == sheet(options));
  // A code's letters in either case are the same code.
  EXPECT_TRUE(first == sheet({"mixed:4", "--count", "20", "--versions", "3", "--seed", "cLASS5"}));
  const std::string other =
      sheet({"mixed:4", "--count", "20", "--versions", "3", "--seed", "class6"});
  EXPECT_FALSE(first.substr(first.find("<main>")) == other.substr(other.find("<main>")));
  // Without a code every run is a fresh set, whose code on its footer
  // makes it again.
  const std::string fresh = sheet({"add:2", "--versions", "2"});
  EXPECT_FALSE(fresh == sheet({"add:2", "--versions", "2"}));
  const std::string code = read_pages(fresh).at(0).code;
  EXPECT_EQ(code.size(), 8u);
  EXPECT_TRUE(fresh == sheet({"add:2", "--versions", "2", "--seed", code}));
}

TEST(Worksheet, AnySheetsCodePrintsThatSheetAgainAlone) {
  const std::vector<page> set =
      read_pages(sheet({"subtract:5", "--versions", "4", "--seed", "abc", "--no-answers"}));
  std::vector<std::string> codes;
  for (const page& p : set) {
    if (codes.empty() || codes.back() != p.code) codes.push_back(p.code);
  }
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[0], "abc");
  const auto sheets = parts(set, false);
  for (std::size_t k = 0; k < codes.size(); ++k) {
    const auto alone =
        parts(read_pages(sheet({"subtract:5", "--seed", codes[k], "--no-answers"})), false);
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(alone[0].size(), sheets[k].size());
    for (std::size_t i = 0; i < alone[0].size(); ++i) {
      EXPECT_EQ(value_of(alone[0][i].figures.at(0)), value_of(sheets[k][i].figures.at(0)))
          << "sheet " << k + 1 << ", problem " << i + 1;
    }
  }
}

// What each level asks, from the levels' table: the denominators'
// relation, a carry or a borrow, a reduction, the numbers' range.
struct level_case {
  std::string topic;
  int level;
};

bool divides(std::int64_t x, std::int64_t y) { return y % x == 0; }

std::string level_fault(const level_case& c, const item& problem) {
  if (c.topic == "lcm" || c.topic == "gcd") {
    const std::vector<std::int64_t> ab = numbers_in(problem.sentences.at(0));
    const std::int64_t largest = c.level == 1 ? 10 : c.level == 2 ? 20 : 50;
    if (ab.size() != 2 || ab[0] < 1 || ab[1] < 1 || ab[0] > largest || ab[1] > largest)
      return "range";
    if (c.level == 1 && !divides(ab[0], ab[1]) && !divides(ab[1], ab[0]))
      return "one divides the other";
    return "";
  }
  const figure& f = problem.figures.at(0);
  if (c.topic == "reduce") {
    const operand& x = f.operands.at(0);
    const std::int64_t g = std::gcd(x.num, x.den);
    if (x.has_whole || g < 2) return "reduces";
    if (c.level == 1 && g != 2 && g != 3 && g != 5) return "one division by 2, 3 or 5";
    if (c.level == 2 && (g == 2 || g == 3 || g == 5 || g == 7 || g == 11 || g == 13))
      return "a divisor of its own";
    if ((c.level == 3) != (x.num > x.den)) return "improper at level 3 only";
    return "";
  }
  const operand& x = f.operands.at(0);
  const operand& y = f.operands.at(1);
  if (x.den > 20 || y.den > 20) return "denominators to 20";
  if (c.topic == "common") {
    const bool multiple = x.den != y.den && (divides(x.den, y.den) || divides(y.den, x.den));
    const bool coprime = std::gcd(x.den, y.den) == 1;
    if (c.level == 1 && !multiple) return "one a multiple of the other";
    if (c.level == 2 && !coprime) return "coprime";
    if (c.level == 3 && (multiple || coprime)) return "sharing a factor";
    return "";
  }
  const bool same = x.den == y.den;
  const bool multiple = !same && (divides(x.den, y.den) || divides(y.den, x.den));
  if (c.level <= 2 && !same) return "same denominators";
  if (c.level == 3 && !multiple) return "one a multiple of the other";
  if (c.level == 4 && (same || multiple)) return "unlike, neither a multiple of the other";
  const rational fractions_x = make(x.num, x.den);
  const rational fractions_y = make(y.num, y.den);
  if (c.topic == "add") {
    const rational parts_sum = fractions_x + fractions_y;
    const bool carry = parts_sum.num >= parts_sum.den;
    if (c.level == 1 && (carry || x.has_whole || y.has_whole)) return "a sum below 1";
    if (c.level == 2 && !carry) return "a carry";
    if (c.level == 5) {
      const rational total = value_of(f);
      const std::int64_t lcd = std::lcm(x.den, y.den);
      if (!carry || !(x.has_whole || y.has_whole)) return "mixed numbers with a carry";
      if (total.den == lcd) return "a reduction";
    }
    return "";
  }
  const rational difference = fractions_x - fractions_y;
  const bool borrow = difference.num < 0;
  if ((c.level == 5) != borrow) return "a borrow at the last level only";
  if (!(value_of(f).num > 0)) return "a positive difference";
  return "";
}

TEST(Worksheet, EveryVersionHasProblemsOfItsOwnThatMeetTheLevel) {
  std::vector<level_case> cases;
  for (const char* topic : {"lcm", "gcd", "reduce", "common"}) {
    for (int level = 1; level <= 3; ++level) cases.push_back({topic, level});
  }
  for (const char* topic : {"add", "subtract"}) {
    for (int level = 1; level <= 5; ++level) cases.push_back({topic, level});
  }
  for (const level_case& c : cases) {
    const std::string name = c.topic + ":" + std::to_string(c.level);
    const auto sheets =
        parts(read_pages(sheet({name, "--versions", "3", "--seed", "lv", "--no-answers"})), false);
    ASSERT_EQ(sheets.size(), 3u) << name;
    std::vector<std::set<std::string>> seen(3);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      ASSERT_EQ(sheets[k].size(), 12u) << name;
      for (const item& problem : sheets[k]) {
        EXPECT_EQ(level_fault(c, problem), "")
            << name << " sheet " << k + 1 << " problem " << problem.number;
        std::string words;
        for (const std::string& s : problem.sentences) words += s;
        for (const figure& f : problem.figures) {
          for (const operand& x : f.operands)
            words += std::to_string(x.whole) + " " + std::to_string(x.num) + "/" +
                     std::to_string(x.den) + ";";
        }
        seen[k].insert(words);
      }
      EXPECT_EQ(seen[k].size(), 12u) << name << ": no problem twice on sheet " << k + 1;
    }
    EXPECT_NE(seen[0], seen[1]) << name;
    EXPECT_NE(seen[1], seen[2]) << name;
  }
}

TEST(Worksheet, EveryKeyIsTheExactAnswerReachedStepByStep) {
  for (const char* topic : {"lcm:3", "gcd:3", "reduce:1", "reduce:2", "reduce:3", "common:3",
                            "add:3", "add:5", "subtract:4", "subtract:5", "mixed:5"}) {
    const std::vector<page> pages =
        read_pages(sheet({topic, "--count", "40", "--versions", "2", "--seed", "key"}));
    const auto sheets = parts(pages, false);
    const auto keys = parts(pages, true);
    ASSERT_EQ(keys.size(), 2u) << topic;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ASSERT_EQ(keys[k].size(), 40u) << topic;
      for (std::size_t i = 0; i < keys[k].size(); ++i) {
        const item& problem = sheets[k][i];
        const item& answer = keys[k][i];
        const std::string where = std::string(topic) + " key " + std::to_string(k + 1) + " (" +
                                  std::to_string(i + 1) + ")";
        EXPECT_EQ(answer.number, static_cast<int>(i + 1)) << where;
        if (!problem.sentences.empty() && problem.figures.empty()) {
          // a と b, then the sentences of the screen.
          const std::vector<std::int64_t> ab = numbers_in(problem.sentences[0]);
          ASSERT_EQ(answer.sentences.size(), 3u) << where;
          const std::vector<std::int64_t> first = numbers_in(answer.sentences[0]);
          ASSERT_EQ(first.size(), 3u) << where;
          EXPECT_EQ(first[0], ab[0]);
          EXPECT_EQ(first[1], ab[1]);
          const bool multiple = answer.sentences[0].find("最小公倍数は") != std::string::npos;
          std::int64_t expected = 0;
          if (multiple) {
            for (expected = std::max(ab[0], ab[1]); expected % ab[0] != 0 || expected % ab[1] != 0;
                 ++expected) {
            }
          } else {
            for (expected = std::min(ab[0], ab[1]); ab[0] % expected != 0 || ab[1] % expected != 0;
                 --expected) {
            }
          }
          EXPECT_EQ(first[2], expected) << where;
          for (int j = 0; j < 2; ++j) {
            const std::vector<std::int64_t> times = numbers_in(answer.sentences[1 + j]);
            ASSERT_EQ(times.size(), multiple ? 2u : 3u) << where;
            EXPECT_EQ(times[0], ab[j]) << where;
            if (multiple) {
              EXPECT_EQ(times[0] * times[1], expected) << where;  // a の k 倍
            } else {
              EXPECT_EQ(times[1], expected) << where;  // a は g の k 倍
              EXPECT_EQ(times[1] * times[2], ab[j]) << where;
            }
          }
          continue;
        }
        ASSERT_GE(answer.figures.size(), 2u) << where;
        const figure& given = answer.figures[0];
        ASSERT_EQ(given.operands.size(), problem.figures.at(0).operands.size()) << where;
        EXPECT_EQ(value_of(given), value_of(problem.figures[0])) << where << ": the problem as set";
        const figure& last = answer.figures.back();
        if (given.op == "と") {
          // Both fractions kept, over their least common denominator.
          ASSERT_EQ(last.operands.size(), 2u) << where;
          const std::int64_t lcd = std::lcm(given.operands[0].den, given.operands[1].den);
          for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(last.operands[j].value(), given.operands[j].value()) << where;
            EXPECT_EQ(last.operands[j].den, lcd) << where;
          }
          continue;
        }
        // Every "＝" holds, and the last is the answer in lowest form.
        for (const figure& step : answer.figures)
          EXPECT_EQ(value_of(step), value_of(given)) << where;
        EXPECT_TRUE(in_lowest_form(last)) << where;
      }
    }
  }
}

TEST(Worksheet, PagesCarryAFixedNumberOfProblemsAndTheKeyFollowsTheSheets) {
  struct pages_case {
    std::vector<std::string> options;
    int sheet_pages, key_pages;
  };
  const std::vector<pages_case> cases = {
      {{"add", "--seed", "p"}, 2, 2},
      {{"add", "--count", "7", "--versions", "3", "--seed", "p"}, 6, 6},
      {{"lcm", "--count", "25", "--seed", "p"}, 3, 3},
      {{"reduce:2", "--count", "200", "--no-answers", "--seed", "p"}, 20, 0},
      {{"mixed", "--count", "1", "--answers", "--seed", "p"}, 1, 1},
  };
  for (const pages_case& c : cases) {
    const std::vector<page> pages = read_pages(sheet(c.options));
    int sheets = 0, keys = 0;
    bool key_seen = false;
    for (const page& p : pages) {
      (p.key ? keys : sheets) += 1;
      if (p.key) key_seen = true;
      EXPECT_FALSE(key_seen && !p.key) << "a sheet after the key";
    }
    EXPECT_EQ(sheets, c.sheet_pages) << c.options[0];
    EXPECT_EQ(keys, c.key_pages) << c.options[0];
  }
}

TEST(Worksheet, TheTitleIsTextInThePageAndTheHeadWhateverItHolds) {
  const std::string html =
      sheet({"add", "--title", "5年1組 <b>たし算</b> & \"ふくしゅう\" 'A'", "--seed", "t"});
  const std::string escaped =
      "5年1組 &lt;b&gt;たし算&lt;/b&gt; &amp; &quot;ふくしゅう&quot; &#39;A&#39;";
  EXPECT_NE(html.find("<title>" + escaped + "</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>" + escaped + "</h1>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

// Locales of Japanese built for the tests with localedef (Debian:
// locales), in a folder of their own: ja_JP.UTF-8 and ja_JP.EUC-JP.
class JapaneseLocales : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::filesystem::temp_directory_path() / ("sansu-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* encoding : {"UTF-8", "EUC-JP"}) {
      const std::string command = "localedef -i ja_JP -f " + std::string(encoding) + " " +
                                  dir.string() + "/ja_JP." + encoding + " >/dev/null 2>&1";
      built = built && std::system(command.c_str()) == 0;
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
  void SetUp() override { ASSERT_TRUE(built) << "localedef (Debian: locales) builds the locales"; }
  static outcome in(const char* locale, const std::vector<std::string>& args) {
    return run(args, false, locale, dir.string());
  }
  static inline std::filesystem::path dir;
  static inline bool built = true;
};

TEST_F(JapaneseLocales, WordsInTheLocalesEncodingComeOutInUtf8) {
  // たし算 and 五年 in EUC-JP.
  const outcome o = in("ja_JP.EUC-JP", {"--worksheet", "\xA4\xBF\xA4\xB7\xBB\xBB", "--seed", "e",
                                        "--title", "\xB8\xDE\xC7\xAF"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("<h1>五年</h1>"), std::string::npos);
  EXPECT_NE(o.out.find("分数のたし算"), std::string::npos);
}

// A teacher with a Japanese input method left on types full-width digits,
// letters and colons: the same document as the ASCII words give.
TEST(Worksheet, FullWidthWordsOfAnInputMethodAreTheAsciiOnes) {
  const std::string ascii =
      sheet({"add:5", "--count", "16", "--versions", "2", "--paper", "b5", "--seed", "w"});
  EXPECT_EQ(sheet({"たし算：５", "--count", "１６", "--versions", "２", "--paper", "Ｂ５",
                   "--seed", "w"}),
            ascii);
  EXPECT_EQ(sheet({"add:5", "--count", "1６", "--versions", "２", "--paper", "ｂ5", "--seed", "w"}),
            ascii);
}

TEST_F(JapaneseLocales, RefusalsAreSaidInJapaneseUnderAJapaneseLocale) {
  struct refused {
    std::vector<std::string> args;
    std::string said;
  };
  const std::vector<refused> cases = {
      {{"--worksheet", "multiply"}, "単元 'multiply' は ありません。単元は lcm gcd reduce common"},
      {{"--worksheet", "約分:４"}, "レベル '約分:４' は ありません。reduce のレベルは 1 から 3 です"},
      {{"--worksheet", "add", "--count", "０"}, "--count '０' は 使えません。"},
      {{"--worksheet", "add", "--versions", "101"}, "--versions '101' は 使えません。"},
      {{"--worksheet", "add", "--paper", "a3"}, "--paper 'a3' は 使えません。a4 か b5 です"},
      {{"--worksheet", "add", "--seed", "a-b"}, "--seed 'a-b' は 使えません。"},
      {{"--worksheet", "add", "--title", "　"}, "--title '　' は 空白だけです。"},
      {{"--worksheet", "add", "--title", "a\xFF"}, "--title 'a\\xFF' は この環境の文字コード (UTF-8) の"},
      {{"--worksheet", "add", "--title", "\u202Eab"},
       "--title '\\xE2\\x80\\xAEab' には 見えない文字か、書く向きを変える文字"},
  };
  for (const refused& c : cases) {
    const outcome o = in("ja_JP.UTF-8", c.args);
    EXPECT_EQ(o.status, 2) << c.said;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("sansu: " + c.said, 0), 0u) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
  }
  // In the locale's own encoding: レベル in EUC-JP.
  const outcome euc = in("ja_JP.EUC-JP", {"--worksheet", "add:9"});
  EXPECT_EQ(euc.status, 2);
  EXPECT_NE(euc.err.find("\xA5\xEC\xA5\xD9\xA5\xEB 'add:9'"), std::string::npos) << euc.err;
}

TEST(Worksheet, BadInputIsOneLineOnStandardErrorWithStatusTwoAndNoDocument) {
  struct refused {
    std::vector<std::string> args;
    std::string said;  // in the line, besides what is allowed
  };
  const std::vector<refused> cases = {
      {{"--worksheet", "multiply"},
       "unknown topic 'multiply': the topics are lcm gcd reduce common add subtract mixed"},
      {{"--worksheet", "約分;2"}, "unknown topic '約分;2'"},
      {{"--worksheet", "add:6"}, "unknown level 'add:6': the levels of add are 1 to 5"},
      {{"--worksheet", "lcm:0"}, "the levels of lcm are 1 to 3"},
      {{"--worksheet", "たし算:x"}, "the levels of add are 1 to 5"},
      {{"--worksheet", "add", "--count", "0"},
       "bad --count '0': it takes a number of problems from 1 to 200"},
      {{"--worksheet", "add", "--count", "201"}, "bad --count '201'"},
      {{"--worksheet", "add", "--count", "12x"}, "bad --count '12x'"},
      {{"--worksheet", "add", "--versions", "0"},
       "bad --versions '0': it takes a number of sheets from 1 to 100"},
      {{"--worksheet", "add", "--seed", "class-5"},
       "bad --seed 'class-5': a code is 1 to 16 ASCII letters and digits"},
      {{"--worksheet", "add", "--seed", "abcdefghijklmnopq"}, "bad --seed"},
      {{"--worksheet", "add", "--seed", ""}, "bad --seed"},
      {{"--worksheet", "add", "--paper", "letter"}, "bad --paper 'letter': it takes a4 or b5"},
      {{"--worksheet", "add", "--title", std::string(81, 'x')},
       "(81 bytes): it takes text of at most 80 characters"},
      {{"--worksheet", "add", "--title", std::string(80, 'x') + "\xFF"},
       "it is not text in the locale's encoding (UTF-8)"},
      {{"--worksheet", "add", "--title", "a\tb"}, "bad --title 'a\\tb': it holds a control character"},
      {{"--worksheet", "add", "--title", "a\x1B[31mb\nc"},
       "bad --title 'a\\e[31mb\\nc': it holds a control character"},
      {{"--worksheet", "add", "--title", "\xFF"}, "bad --title '\\xFF': it is not text"},
      {{"--worksheet", "add", "--title", "ab\xE2\x80"}, "it is not text in the locale's encoding"},
      // Overrides and marks of direction, zero-width spaces and joiners, a
      // byte order mark, the line and paragraph separators: refused, and
      // escaped in the line.
      {{"--worksheet", "add", "--title", "\u202Eab"},
       "bad --title '\\xE2\\x80\\xAEab': it holds a character that shows nothing"},
      {{"--worksheet", "add", "--title", "a\uFEFF"}, "'a\\xEF\\xBB\\xBF': it holds a character"},
      {{"--worksheet", "add", "--title", "a\u2028b"}, "'a\\xE2\\x80\\xA8b': it holds a character"},
      {{"--worksheet", "add", "--title", "a\u200Bb\u2066"}, "it holds a character that shows nothing"},
      {{"--worksheet", "add", "--title", ""}, "bad --title '': it is blank"},
      {{"--worksheet", "add", "--title", " \u3000 "}, "it is blank"},
      {{"--worksheet", "add", "--count", std::string(1000, '9')},
       "bad --count '" + std::string(64, '9') + "'... (1000 bytes)"},
      {{"--count", "3"}, "--worksheet TOPIC is needed for option '--count'"},
      {{"--worksheet"}, "missing value for option '--worksheet'"},
  };
  for (const refused& c : cases) {
    const outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << c.said;
    EXPECT_EQ(o.out, "") << c.said;
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
  }
}

TEST(Worksheet, AWriteErrorIsSaidWithStatusOne) {
  const outcome o = run({"--worksheet", "add", "--versions", "5"}, true);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.rfind("sansu: write error: ", 0), 0u) << o.err;
}

TEST(Worksheet, TheHelpNamesTheTopics) {
  const outcome o = run({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("lcm gcd reduce common add subtract mixed"), std::string::npos);
  EXPECT_NE(o.out.find("最小公倍数"), std::string::npos);
  EXPECT_NE(o.out.find("--worksheet TOPIC[:LEVEL]"), std::string::npos);
}

}  // namespace
