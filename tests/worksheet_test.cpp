// The printed worksheet, seen from outside: the built program run with
// --worksheet, its document read back, each problem and its key checked
// against exact arithmetic done here, on the numbers read from the text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "practice/topics.h"
#include "tests/harness.h"

namespace {

using outcome = sansu_test::command_run;

// The topics' words on the command line, in the table's order, mixed
// review last: "lcm gcd ... mixed".
std::string topic_words() {
  std::string words;
  for (int choice = 0; choice < sansu::topic_choice_count; ++choice) {
    words += (choice == 0 ? "" : " ") + std::string(sansu::choice_words(choice).romaji);
  }
  return words;
}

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

// A number in ASCII digits.
std::int64_t value_of_digits(const std::string& text) {
  std::int64_t value = 0;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) value = value * 10 + (c - '0');
  }
  return value;
}

struct operand {
  bool has_whole = false;
  bool has_fraction = false;
  std::int64_t whole = 0, num = 0, den = 1;
  rational value() const { return make(whole * den + num, den); }
};

struct figure {
  std::vector<operand> operands;
  std::string op;  // "+", "−", "と" or empty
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
      x.whole = value_of_digits(text);
      at = next;
    }
    if (html.compare(at, fraction_open.size(), fraction_open) == 0) {
      x.has_fraction = next_between(html, at, "<span class=\"n\">", "</span>", text);
      x.num = value_of_digits(text);
      next_between(html, at, "<span class=\"d\">", "</span>", text);
      x.den = value_of_digits(text);
    }
    f.operands.push_back(x);
  }
  std::size_t at = 0;
  next_between(html, at, "<span class=\"op\">", "</span>", f.op);
  return f;
}

// Every figure of a piece of the document, in order.
std::vector<figure> figures_in(const std::string& html) {
  std::vector<figure> figures;
  const std::string open = "<span class=\"fig\"";
  for (std::size_t at = html.find(open); at != std::string::npos;) {
    const std::size_t next = html.find(open, at + open.size());
    figures.push_back(read_figure(html.substr(at, next == std::string::npos ? next : next - at)));
    at = next;
  }
  return figures;
}

// One cell of a sheet or a key: the problem's number and, on a mixed sheet,
// its topic; the problem (two numbers, or a figure); what its answer place
// holds; the working under it on a key.
struct item {
  int number = 0;
  std::string label;
  bool whole = false;
  std::vector<std::int64_t> numbers;  // of 「a と b」
  figure problem;
  std::string answer_place;  // the HTML inside the answer's box
  std::vector<figure> steps;
  std::vector<std::string> sentences;
};

struct page {
  std::string kind;  // "sheet", "key" or "table"
  std::string code;  // of the footer
  std::string head;  // the header's HTML
  std::string body;  // the whole page's HTML
  std::vector<item> items;
};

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

item read_item(const std::string& text) {
  item it;
  std::size_t at = 0;
  std::string found;
  if (next_between(text, at, "<span class=\"no\">(", ")</span>", found)) it.number = static_cast<int>(value_of_digits(found));
  at = 0;
  if (next_between(text, at, "<div class=\"label\">", "</div>", found)) it.label = found;
  const std::size_t line_end = text.find("</div>", text.find("<div class=\"q"));
  const std::string line = text.substr(0, line_end);
  const std::size_t box = line.find("<span class=\"ans");
  const std::size_t box_open = line.find('>', box) + 1;
  it.whole = line.find("<div class=\"q whole\">") != std::string::npos;
  const std::size_t box_close = line.rfind(it.whole ? "</span>）" : "</span>");
  it.answer_place = line.substr(box_open, box_close - box_open);
  if (it.whole) {
    at = 0;
    next_between(line, at, "<span class=\"say\">", "</span>", found);
    it.numbers = numbers_in(found);
  } else {
    it.problem = figures_in(line.substr(0, box)).at(0);
  }
  const std::size_t work = text.find("<div class=\"work\">");
  if (work != std::string::npos) {
    const std::string rest = text.substr(work);
    it.steps = figures_in(rest);
    it.sentences = all_between(rest, "<span class=\"say\">", "</span>");
  }
  return it;
}

std::vector<page> read_pages(const std::string& html) {
  std::vector<page> pages;
  std::string body;
  for (std::size_t at = 0; next_between(html, at, "<section class=\"page ", "</section>", body);) {
    page p;
    p.kind = body.substr(0, body.find('"'));
    p.body = body;
    std::size_t head = 0;
    next_between(body, head, "<header class=\"head\">", "</header>", p.head);
    std::size_t foot = 0;
    std::string footer;
    next_between(body, foot, "<footer class=\"foot\">", "</footer>", footer);
    const std::size_t code = footer.find("コード ");
    for (std::size_t i = code + std::string("コード ").size();
         code != std::string::npos && std::isalnum(static_cast<unsigned char>(footer[i])); ++i) {
      p.code += footer[i];
    }
    for (const std::string& text : all_between(body, "<li>", "</li>")) p.items.push_back(read_item(text));
    pages.push_back(p);
  }
  return pages;
}

// The problems of each sheet (or each key), in order, from the pages.
std::vector<std::vector<item>> parts(const std::vector<page>& pages, const std::string& kind) {
  std::vector<std::vector<item>> result;
  std::string code;
  for (const page& p : pages) {
    if (p.kind != kind) continue;
    if (result.empty() || p.code != code || (!p.items.empty() && p.items[0].number == 1)) {
      result.emplace_back();
      code = p.code;
    }
    result.back().insert(result.back().end(), p.items.begin(), p.items.end());
  }
  return result;
}

rational value_of(const figure& f) {
  rational v = f.operands.at(0).value();
  if (f.operands.size() == 2)
    v = f.op == "−" ? v - f.operands[1].value() : v + f.operands[1].value();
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

// A problem as the pupil reads it, whichever way round a pair is written.
std::string as_read(const item& problem) {
  std::vector<std::string> parts;
  if (problem.whole) {
    for (const std::int64_t n : problem.numbers) parts.push_back(std::to_string(n));
  } else {
    for (const operand& x : problem.problem.operands)
      parts.push_back(std::to_string(x.whole) + " " + std::to_string(x.num) + "/" + std::to_string(x.den));
  }
  if (problem.whole || problem.problem.op == "と" || problem.problem.op == "+") std::sort(parts.begin(), parts.end());
  std::string words = problem.label + problem.problem.op + ":";
  for (const std::string& part : parts) words += part + ";";
  return words;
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
  for (const char* topic : {"subtract:5", "lcm:1", "mixed:2"}) {
    const std::vector<page> set =
        read_pages(sheet({topic, "--versions", "4", "--seed", "abc", "--no-answers"}));
    std::vector<std::string> codes;
    for (const page& p : set) {
      if (codes.empty() || codes.back() != p.code) codes.push_back(p.code);
    }
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0], "abc");
    const auto sheets = parts(set, "sheet");
    for (std::size_t k = 0; k < codes.size(); ++k) {
      const auto alone = parts(read_pages(sheet({topic, "--seed", codes[k], "--no-answers"})), "sheet");
      ASSERT_EQ(alone.size(), 1u);
      ASSERT_EQ(alone[0].size(), sheets[k].size());
      for (std::size_t i = 0; i < alone[0].size(); ++i) {
        EXPECT_EQ(as_read(alone[0][i]), as_read(sheets[k][i])) << topic << " sheet " << k + 1 << ", problem " << i + 1;
      }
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
    const std::vector<std::int64_t>& ab = problem.numbers;
    const std::int64_t largest = c.level == 1 ? 30 : c.level == 2 ? 20 : c.topic == "lcm" ? 30 : 50;
    if (ab.size() != 2 || ab[0] < 1 || ab[1] < 1 || ab[0] > largest || ab[1] > largest)
      return "range";
    if (c.level == 1 && (std::min(ab[0], ab[1]) > 10 || (!divides(ab[0], ab[1]) && !divides(ab[1], ab[0]))))
      return "one to 10 divides the other";
    if (c.topic == "lcm" && c.level >= 2 && std::lcm(ab[0], ab[1]) > (c.level == 2 ? 60 : 150))
      return "a multiple to 60, at level 3 to 150";
    return "";
  }
  const figure& f = problem.problem;
  if (c.topic == "reduce") {
    const operand& x = f.operands.at(0);
    const std::int64_t g = std::gcd(x.num, x.den);
    if (x.has_whole || g < 2) return "reduces";
    if (c.level == 1 && (g != 2 && g != 3 && g != 5)) return "one division by 2, 3 or 5";
    if (c.level == 1 && x.den > 20) return "denominators to 20";
    if (c.level == 2 && (g == 2 || g == 3 || g == 5 || g == 7 || g == 11 || g == 13))
      return "a divisor of its own";
    if (c.level == 2 && x.den > 40) return "denominators to 40";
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
  // A whole number stands alone: it has the other's denominator.
  const std::int64_t x_den = x.has_fraction ? x.den : y.den;
  const bool same = x_den == y.den;
  const bool multiple = !same && (divides(x_den, y.den) || divides(y.den, x_den));
  const bool wholes = x.has_whole || y.has_whole;
  const rational fractions_x = make(x.has_fraction ? x.num : 0, x_den);
  const rational fractions_y = make(y.num, y.den);
  if (c.topic == "add") {
    // 1 and 2 below 1 and past it, 3 mixed numbers, all of the same
    // denominator; 4 one a multiple of the other; 5 unlike; 6 mixed numbers.
    const rational parts_sum = fractions_x + fractions_y;
    const bool carry = parts_sum.num >= parts_sum.den;
    if (c.level <= 3 && !same) return "same denominators";
    if (c.level == 1 && (carry || wholes)) return "a sum below 1";
    if (c.level == 2 && (!carry || wholes)) return "a carry";
    if (c.level == 3 && !wholes) return "mixed numbers";
    if (c.level == 4 && (!multiple || wholes || carry)) return "one a multiple of the other, below 1";
    if (c.level == 5 && (same || multiple || wholes)) return "unlike, neither a multiple of the other";
    if (c.level == 6 && (same || !wholes)) return "mixed numbers of unlike denominators";
    return "";
  }
  // 1 the same denominator, 2 mixed numbers, 3 borrowing, 4 a whole number
  // minus a fraction; 5 one a multiple of the other; 6 unlike; 7 mixed
  // numbers borrowing.
  const rational difference = fractions_x - fractions_y;
  const bool borrow = difference.num < 0;
  if (!(value_of(f).num > 0)) return "a positive difference";
  if (c.level <= 4 && !same) return "same denominators";
  if (c.level == 1 && (wholes || borrow)) return "fractions, no borrow";
  if (c.level == 2 && (!wholes || borrow)) return "mixed numbers, no borrow";
  if (c.level == 3 && (!wholes || !borrow)) return "a borrow";
  if (c.level == 4 && x.has_fraction) return "a whole number first";
  if (c.level == 5 && (!multiple || wholes || borrow)) return "one a multiple of the other";
  if (c.level == 6 && (same || multiple || wholes || borrow)) return "unlike, neither a multiple of the other";
  if (c.level == 7 && (same || !wholes || !borrow)) return "mixed numbers of unlike denominators, a borrow";
  return "";
}

std::vector<level_case> every_level() {
  std::vector<level_case> cases;
  for (const char* topic : {"lcm", "gcd", "reduce", "common"}) {
    for (int level = 1; level <= 3; ++level) cases.push_back({topic, level});
  }
  for (int level = 1; level <= 6; ++level) cases.push_back({"add", level});
  for (int level = 1; level <= 7; ++level) cases.push_back({"subtract", level});
  return cases;
}

// The levels the tests check are every level of every topic.
TEST(Worksheet, TheLevelsCheckedAreEveryLevelOfTheTable) {
  std::set<std::pair<std::string, int>> checked, table;
  for (const level_case& c : every_level()) checked.insert({c.topic, c.level});
  for (const sansu::topic_row& row : sansu::topic_table) {
    for (int level = 1; level <= row.levels; ++level) table.insert({std::string(row.words.romaji), level});
  }
  EXPECT_EQ(checked, table);
}

// A class set at every level, each sheet a full page: every problem meets
// the level, none comes twice on a sheet (not even with a pair swapped),
// and no two sheets are the same.
TEST(Worksheet, EverySheetOfAClassSetHasProblemsOfItsOwnThatMeetTheLevel) {
  for (const level_case& c : every_level()) {
    const std::string name = c.topic + ":" + std::to_string(c.level);
    const std::vector<page> pages = read_pages(sheet({name, "--versions", "30", "--seed", "lv", "--no-answers"}));
    const auto sheets = parts(pages, "sheet");
    ASSERT_EQ(sheets.size(), 30u) << name;
    ASSERT_EQ(pages.size(), 30u) << name << ": each sheet a page";
    std::set<std::set<std::string>> different;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      std::set<std::string> seen;
      for (const item& problem : sheets[k]) {
        EXPECT_EQ(level_fault(c, problem), "") << name << " sheet " << k + 1 << " problem " << problem.number;
        seen.insert(as_read(problem));
      }
      EXPECT_EQ(seen.size(), sheets[k].size()) << name << ": no problem twice on sheet " << k + 1;
      different.insert(seen);
    }
    EXPECT_EQ(different.size(), 30u) << name << ": thirty different sheets";
  }
}

// The answer for 最小公倍数 and 最大公約数, found by trying every number.
std::int64_t by_trying(bool multiple, std::int64_t a, std::int64_t b) {
  std::int64_t n = multiple ? std::max(a, b) : std::min(a, b);
  while (multiple ? (n % a != 0 || n % b != 0) : (a % n != 0 || b % n != 0)) n += multiple ? 1 : -1;
  return n;
}

TEST(Worksheet, EveryKeyHasTheExactAnswerInTheBoxReachedStepByStep) {
  for (const char* topic : {"lcm:3", "gcd:3", "reduce:1", "reduce:2", "reduce:3", "common:3",
                            "add:3", "add:5", "add:6", "subtract:3", "subtract:4", "subtract:6",
                            "subtract:7", "mixed:7"}) {
    const std::vector<page> pages =
        read_pages(sheet({topic, "--count", "40", "--versions", "2", "--seed", "key"}));
    const auto sheets = parts(pages, "sheet");
    const auto keys = parts(pages, "key");
    ASSERT_EQ(keys.size(), 2u) << topic;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ASSERT_EQ(keys[k].size(), 40u) << topic;
      for (std::size_t i = 0; i < keys[k].size(); ++i) {
        const item& problem = sheets[k][i];
        const item& answer = keys[k][i];
        const std::string where = std::string(topic) + " key " + std::to_string(k + 1) + " (" +
                                  std::to_string(i + 1) + ")";
        EXPECT_EQ(answer.number, static_cast<int>(i + 1)) << where;
        EXPECT_EQ(problem.answer_place, "") << where << ": the sheet's box is empty";
        EXPECT_EQ(as_read(answer), as_read(problem)) << where << ": the problem as set";
        if (problem.whole) {
          const std::int64_t a = problem.numbers.at(0);
          const std::int64_t b = problem.numbers.at(1);
          const bool multiple = answer.label == "最小公倍数" || std::string(topic) == "lcm:3";
          const std::int64_t expected = by_trying(multiple, a, b);
          EXPECT_EQ(value_of_digits(answer.answer_place), expected) << where;
          // How each number reaches it: 「12 は 4 の 3 倍」, 「12 は 6 の 2 倍」.
          ASSERT_EQ(answer.sentences.size(), 2u) << where;
          for (int j = 0; j < 2; ++j) {
            const std::vector<std::int64_t> times = numbers_in(answer.sentences[static_cast<std::size_t>(j)]);
            ASSERT_EQ(times.size(), 3u) << where;
            const std::int64_t x = problem.numbers[static_cast<std::size_t>(j)];
            EXPECT_EQ(multiple ? times[1] : times[0], x) << where;
            EXPECT_EQ(multiple ? times[0] : times[1], expected) << where;
            EXPECT_EQ(times[1] * times[2], times[0]) << where;
          }
          continue;
        }
        const std::vector<figure> boxed = figures_in(answer.answer_place);
        ASSERT_EQ(boxed.size(), 1u) << where;
        const figure& last = boxed[0];
        const figure& given = problem.problem;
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
        // Every "=" holds, and the answer is in lowest form.
        for (const figure& step : answer.steps) EXPECT_EQ(value_of(step), value_of(given)) << where;
        EXPECT_EQ(value_of(last), value_of(given)) << where;
        EXPECT_TRUE(in_lowest_form(last)) << where;
      }
    }
  }
}

// A page holds as many problems as fit it: a sheet without --count is one
// full page; every page of a longer sheet but its last holds as many; its
// key's pages hold the same problems in the same places. The keys follow
// the sheets, after a class set's table of answers.
TEST(Worksheet, PagesAreFilledAndTheKeysMatchTheSheetsPageForPage) {
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"add:1"}, {"add:5", "--paper", "b5"}, {"lcm:3"}, {"mixed:5"}, {"reduce:2", "--paper", "b5"}}) {
    std::vector<std::string> once(options);
    for (const std::string& extra : std::vector<std::string>{"--seed", "p", "--no-answers"}) once.push_back(extra);
    const std::vector<page> page_of_one = read_pages(sheet(once));
    ASSERT_EQ(page_of_one.size(), 1u) << options[0] << ": a full page without --count";
    const std::size_t full = page_of_one[0].items.size();
    std::vector<std::string> longer(options);
    for (const std::string& extra : std::vector<std::string>{"--count", std::to_string(2 * full + 1), "--versions", "3", "--seed", "p"})
      longer.push_back(extra);
    const std::vector<page> pages = read_pages(sheet(longer));
    std::vector<std::string> kinds;
    for (const page& p : pages) {
      if (kinds.empty() || kinds.back() != p.kind) kinds.push_back(p.kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"sheet", "table", "key"})) << options[0];
    const std::size_t capacity = page_of_one[0].items.size();
    std::vector<const page*> sheets, keys;
    for (const page& p : pages) {
      if (p.kind == "sheet") sheets.push_back(&p);
      if (p.kind == "key") keys.push_back(&p);
    }
    ASSERT_EQ(sheets.size(), 9u) << options[0] << ": three pages a sheet";
    ASSERT_EQ(keys.size(), sheets.size()) << options[0];
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_EQ(sheets[i]->items.size(), i % 3 == 2 ? 1u : capacity) << options[0] << " page " << i + 1;
      EXPECT_EQ(keys[i]->code, sheets[i]->code);
      ASSERT_EQ(keys[i]->items.size(), sheets[i]->items.size());
      for (std::size_t j = 0; j < keys[i]->items.size(); ++j) {
        EXPECT_EQ(keys[i]->items[j].number, sheets[i]->items[j].number);
        EXPECT_EQ(as_read(keys[i]->items[j]), as_read(sheets[i]->items[j]));
      }
      // The same cells: as many rows on the sheet's page as on its key's.
      const std::string rows = sheets[i]->body.substr(sheets[i]->body.find("--rows:"), 10);
      EXPECT_EQ(keys[i]->body.substr(keys[i]->body.find("--rows:"), 10), rows);
    }
  }
}

// A class set: each sheet carries its number (「3ばん（3／30）」, and 3 in
// the 番 of its header) and a score box for its whole count on its first
// page; its key carries the same number, in the same order.
TEST(Worksheet, EachSheetOfAClassSetAndItsKeyCarryItsNumberAndTheSheetAScoreBox) {
  const std::vector<page> pages =
      read_pages(sheet({"add:4", "--count", "15", "--versions", "30", "--seed", "class5"}));
  int sheet_pages = 0, key_pages = 0;
  for (const page& p : pages) {
    if (p.kind == "table") continue;
    const int index = p.kind == "sheet" ? sheet_pages++ : key_pages++;
    const int number = index / 2 + 1;
    const std::string set = std::to_string(number) + "ばん（" + std::to_string(number) + "／30）";
    EXPECT_NE(p.head.find(set), std::string::npos) << p.kind << " page " << index + 1;
    if (p.kind == "sheet") {
      EXPECT_NE(p.head.find("<span class=\"blank\">" + std::to_string(number) + "</span>番"), std::string::npos);
      EXPECT_NE(p.head.find("なまえ"), std::string::npos);
      EXPECT_NE(p.head.find("月"), std::string::npos);
      EXPECT_EQ(p.head.find("／15もん") != std::string::npos, index % 2 == 0) << "the score box on the first page";
    } else {
      EXPECT_NE(p.head.find("答え"), std::string::npos);
    }
  }
  EXPECT_EQ(sheet_pages, 60);
  EXPECT_EQ(key_pages, 60);
  // A sheet alone has no number of a set, and its 番 is left to the pupil.
  const std::vector<page> alone = read_pages(sheet({"add:4", "--seed", "class5", "--no-answers"}));
  EXPECT_EQ(alone.at(0).head.find("ばん"), std::string::npos);
  EXPECT_NE(alone.at(0).head.find("<span class=\"blank\"></span>番"), std::string::npos);
}

// The table before the keys: a row for every sheet, in order, with its code,
// and each problem's answer as its key has it.
TEST(Worksheet, TheTableOfAnswersHasEverySheetsAnswersAsItsKey) {
  for (const char* topic : {"add:5", "lcm:2", "common:3", "mixed:3"}) {
    const std::vector<page> pages =
        read_pages(sheet({topic, "--count", "25", "--versions", "40", "--seed", "t"}));
    const auto keys = parts(pages, "key");
    std::vector<std::string> sheet_codes;
    for (const page& p : pages) {
      if (p.kind == "sheet" && (sheet_codes.empty() || sheet_codes.back() != p.code)) sheet_codes.push_back(p.code);
    }
    // Each row: ばん, its code, then (n) … as the header row says.
    std::map<std::pair<int, int>, std::string> cells;
    std::map<int, std::string> codes;
    for (const page& p : pages) {
      if (p.kind != "table") continue;
      std::vector<int> columns;
      for (const std::string& head : all_between(p.body, "<th scope=\"col\">(", ")</th>")) columns.push_back(static_cast<int>(value_of_digits(head)));
      for (const std::string& row : all_between(p.body, "<tr><th scope=\"row\">", "</tr>")) {
        const int number = static_cast<int>(value_of_digits(row.substr(0, row.find("</th>"))));
        const std::vector<std::string> data = all_between(row, "<td", "</td>");
        ASSERT_EQ(data.size(), columns.size() + 1) << topic;
        codes[number] = data[0].substr(data[0].find('>') + 1);
        for (std::size_t c = 0; c < columns.size(); ++c) {
          EXPECT_TRUE(cells.emplace(std::make_pair(number, columns[c]), data[c + 1].substr(data[c + 1].find('>') + 1)).second);
        }
      }
    }
    ASSERT_EQ(codes.size(), 40u) << topic;
    ASSERT_EQ(cells.size(), 40u * 25u) << topic;
    for (int v = 1; v <= 40; ++v) {
      EXPECT_EQ(codes[v], sheet_codes.at(static_cast<std::size_t>(v - 1))) << topic;
      for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ((cells[{v, i}]), keys.at(static_cast<std::size_t>(v - 1)).at(static_cast<std::size_t>(i - 1)).answer_place)
            << topic << " sheet " << v << " (" << i << ")";
      }
    }
  }
  // A sheet alone needs no table: its key is one.
  for (const page& p : read_pages(sheet({"add:5", "--seed", "t"}))) EXPECT_NE(p.kind, "table");
}

// What the problems of a sheet ask, the test's own count: denominators alike
// or not, a carry or a borrow, a reduction of the answer, whole parts.
struct sheet_mix {
  std::map<std::string, int> kinds;
  double mean_common = 0;
};

sheet_mix mix_of(const std::vector<item>& problems, bool subtract, bool worked) {
  sheet_mix mix;
  for (const item& p : problems) {
    const operand& x = p.problem.operands.at(0);
    const operand& y = p.problem.operands.at(1);
    const std::int64_t common = std::lcm(x.den, y.den);
    const std::int64_t a = common / x.den * x.num;
    const std::int64_t b = common / y.den * y.num;
    const bool over = subtract ? a < b : a + b > common;
    const std::int64_t part = subtract ? (over ? a + common - b : a - b) : (over ? a + b - common : a + b);
    std::string kind = x.den == y.den ? "like" : divides(x.den, y.den) || divides(y.den, x.den) ? "multiple" : std::gcd(x.den, y.den) == 1 ? "coprime" : "sharing";
    if (worked && over) kind += subtract ? " borrow" : " carry";
    if (worked && part > 0 && std::gcd(part, common) > 1) kind += " reduce";
    ++mix.kinds[kind];
    mix.mean_common += static_cast<double>(common) / static_cast<double>(problems.size());
  }
  return mix;
}

// The sheets of one class set are equally hard: the same count of each
// kind of problem on every sheet, and a like spread of common denominators.
TEST(Worksheet, TheSheetsOfAClassSetAreEquallyHard) {
  for (const char* topic : {"add:4", "add:5", "subtract:5", "common:3"}) {
    const bool subtract = std::string(topic).rfind("subtract", 0) == 0;
    const bool worked = std::string(topic).rfind("common", 0) != 0;
    const auto sheets = parts(read_pages(sheet({topic, "--versions", "30", "--seed", "even", "--no-answers"})), "sheet");
    ASSERT_EQ(sheets.size(), 30u);
    const sheet_mix first = mix_of(sheets[0], subtract, worked);
    double least = first.mean_common, most = first.mean_common, all = 0;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      const sheet_mix mix = mix_of(sheets[k], subtract, worked);
      EXPECT_EQ(mix.kinds, first.kinds) << topic << " sheet " << k + 1;
      least = std::min(least, mix.mean_common);
      most = std::max(most, mix.mean_common);
      all += mix.mean_common / static_cast<double>(sheets.size());
    }
    EXPECT_LT(most - least, 0.4 * all) << topic << ": mean common denominators from " << least << " to " << most;
  }
}

// A sheet asks for no more different problems than its level has, and a set
// for no more different sheets.
TEST(Worksheet, ACountOrSetBeyondTheLevelsProblemsIsRefused) {
  const std::vector<page> all = read_pages(sheet({"add:4", "--count", "40", "--seed", "all", "--no-answers"}));
  std::set<std::string> seen;
  for (const page& p : all) {
    for (const item& it : p.items) seen.insert(as_read(it));
  }
  EXPECT_EQ(seen.size(), 40u) << "all of the level's 40 problems, each once";
  struct refused {
    std::vector<std::string> args;
    std::string said;
  };
  for (const refused& c : std::vector<refused>{
           {{"--worksheet", "add:4", "--count", "41"}, "too large a --count '41': add:4 has 40 different problems"},
           {{"--worksheet", "lcm:1", "--count", "200"}, "lcm:1 has 47 different problems"},
           {{"--worksheet", "add:4", "--count", "40", "--versions", "2"}, "too many --versions '2': add:4 gives at most 1 different sheets of 40"},
       }) {
    const outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << c.said;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
  }
  // A mixed sheet draws a share from each topic, and each topic has enough
  // for the largest sheet.
  EXPECT_EQ(run({"--worksheet", "mixed:3", "--count", "200"}).status, 0);
}

// What a pupil of the level reads on a sheet: the topic and level, the
// lines for the class and the name, the score box, the instruction and the
// topics of a mixed sheet; a word with its reading above it as {word|reading}.
std::string pupils_words(const page& p) {
  std::string words;
  for (const char* part : {"kind", "who", "score", "ask"}) {
    std::string text;
    std::size_t at = 0;
    if (next_between(p.head, at, "<p class=\"" + std::string(part) + "\">", "</p>", text)) words += text + "\n";
  }
  for (const item& it : p.items) words += it.label + "\n";
  std::string shown;
  for (std::size_t i = 0; i < words.size();) {
    if (words.compare(i, 6, "<ruby>") == 0) {
      const std::size_t rt = words.find("<rt>", i);
      const std::size_t end = words.find("</rt></ruby>", rt);
      shown += "{" + words.substr(i + 6, rt - i - 6) + "|" + words.substr(rt + 4, end - rt - 4) + "}";
      i = end + 12;
    } else if (words[i] == '<') {
      i = words.find('>', i) + 1;
    } else {
      shown += words[i++];
    }
  }
  return shown;
}

// The grade each kanji of the pupils' words is taught in (the course of
// study's table of kanji by grade, 2020). A kanji not here fails the test
// until its grade is added.
const std::map<std::string, int> kanji_grades = {
    {"一", 1}, {"二", 1}, {"小", 1}, {"大", 1}, {"年", 1}, {"月", 1}, {"日", 1},
    {"計", 2}, {"算", 2}, {"答", 2}, {"分", 2}, {"数", 2}, {"通", 2}, {"公", 2},
    {"書", 2}, {"組", 2}, {"番", 2}, {"同", 2}, {"母", 2},
    {"倍", 3}, {"整", 3}, {"問", 3}, {"題", 3},
    {"約", 4}, {"帯", 4}, {"最", 4},
    {"仮", 5},
};

// The grade of the pupils a level is for: like denominators below 1 in
// grade 3, above 1 in grade 4, everything else in grade 5.
int grade_of(const level_case& c) {
  if (c.topic == "add" || c.topic == "subtract") return c.level <= 2 ? c.level + 2 : 5;
  return 5;
}

// Every kanji of the text above the grade is under its reading.
std::string unread_kanji(const std::string& text, int grade) {
  bool read = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string c = text.substr(i, length);
    i += length;
    if (c == "{") read = true;
    if (c == "|" || c == "}") read = false;
    if (length != 3 || c < "一" || c > "鿿") continue;
    const auto known = kanji_grades.find(c);
    if (known == kanji_grades.end()) return c + " (its grade is not in the test's table)";
    if (known->second > grade && !read) return c + " (grade " + std::to_string(known->second) + ")";
  }
  return "";
}

// The instruction of each level asks only what its problems need: 約分 where
// an answer must be reduced, 帯分数 where one comes out improper, 通分 where
// denominators differ; in kanji the level's pupils know, the others with
// their reading above them.
TEST(Worksheet, EachLevelsInstructionAsksWhatItsProblemsNeedInWordsItsPupilsRead) {
  std::vector<level_case> cases = every_level();
  for (int level = 1; level <= 5; ++level) cases.push_back({"mixed", level});
  for (const level_case& c : cases) {
    const std::string name = c.topic + ":" + std::to_string(c.level);
    const std::vector<page> pages = read_pages(sheet({name, "--versions", "10", "--seed", "ask"}));
    // The sum or difference over the common denominator, as the test
    // works it: reduced in the answer, or improper before it.
    bool reduces = false, improper = false, unlike = false;
    for (const auto& key : parts(pages, "key")) {
      for (const item& it : key) {
        const figure& f = it.problem;
        if (it.whole || f.operands.size() != 2 || f.op == "と") continue;
        const operand& x = f.operands[0];
        const operand& y = f.operands[1];
        unlike = unlike || x.den != y.den;
        const std::int64_t common = std::lcm(x.den, y.den);
        const std::int64_t a = common / x.den * x.num;
        const std::int64_t b = common / y.den * y.num;
        const bool subtract = f.op == "−";
        const std::int64_t part = subtract ? (a < b ? a + common - b : a - b) : (a + b > common ? a + b - common : a + b);
        reduces = reduces || (part > 0 && std::gcd(part, common) > 1);
        improper = improper || (!subtract && a + b > common);
      }
    }
    const std::string words = pupils_words(pages.at(0));
    std::string ask;
    std::size_t at = 0;
    next_between(pages.at(0).head, at, "<p class=\"ask\">", "</p>", ask);
    SCOPED_TRACE(name + ": " + words);
    EXPECT_EQ(unread_kanji(words, grade_of(c)), "");
    if (c.topic == "add" || c.topic == "subtract") {
      EXPECT_EQ(ask.find("約分") != std::string::npos, reduces);
      EXPECT_EQ(ask.find("帯分数") != std::string::npos, improper);
      if (ask.find("通分") != std::string::npos) {
        EXPECT_TRUE(unlike);
      }
    }
    const std::map<std::string, std::string> topic_word = {{"lcm", "最小公倍数"}, {"gcd", "最大公約数"}, {"reduce", "約分"}, {"common", "通分"}};
    if (topic_word.count(c.topic) != 0) {
      EXPECT_NE(ask.find(topic_word.at(c.topic)), std::string::npos);
    }
    // One spelling of 答え in every document, the keys' included.
    for (const page& p : pages) EXPECT_EQ(p.body.find("こたえ"), std::string::npos) << p.kind;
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
      {{"--worksheet", "multiply"}, "単元 'multiply' は ありません。単元は " + topic_words()},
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
      {{"--worksheet", "multiply"}, "unknown topic 'multiply': the topics are " + topic_words()},
      {{"--worksheet", "約分;2"}, "unknown topic '約分;2'"},
      {{"--worksheet", "add:7"}, "unknown level 'add:7': the levels of add are 1 to 6"},
      {{"--worksheet", "lcm:0"}, "the levels of lcm are 1 to 3"},
      {{"--worksheet", "たし算:x"}, "the levels of add are 1 to 6"},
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

// Both halves of the help name every topic, the Japanese with its short
// name, wherever their lines are wrapped.
TEST(Worksheet, TheHelpNamesTheTopics) {
  const outcome o = run({"--help"});
  EXPECT_EQ(o.status, 0);
  std::string help;
  for (std::size_t i = 0; i < o.out.size();) {
    if (o.out[i] != '\n') {
      help += o.out[i++];
      continue;
    }
    help += ' ';
    while (++i < o.out.size() && o.out[i] == ' ') {
    }
  }
  const std::size_t english = help.find("Usage: sansu");
  ASSERT_NE(english, std::string::npos) << o.out;
  for (int choice = 0; choice < sansu::topic_choice_count; ++choice) {
    const sansu::topic_words& words = sansu::choice_words(choice);
    EXPECT_LT(help.find(std::string(words.romaji) + " (" + std::string(words.short_name) + ")"), english) << o.out;
  }
  EXPECT_NE(help.find("TOPIC: " + topic_words() + " (or the Japanese names above)", english), std::string::npos)
      << o.out;
  EXPECT_NE(help.find("--worksheet TOPIC[:LEVEL]"), std::string::npos);
}

}  // namespace
