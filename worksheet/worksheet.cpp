#include "worksheet/worksheet.h"

#include <cstdint>
#include <string_view>

#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/reduce.h"
#include "fractions/working.h"
#include "practice/problems.h"
#include "whole/gcd.h"
#include "whole/lcm.h"
#include "worksheet/html.h"

namespace sansu {

namespace {

// A fixed number of problems on every page of a sheet and of the key, so
// that the pages and their footers are known before anything is written:
// two columns of five rows where a problem takes one band, of three rows
// where its working may take five.
int per_page(int choice) { return choice_per_page(choice); }

int pages_for(int count, int topic) { return (count + per_page(topic) - 1) / per_page(topic); }

// ---- The problems of one sheet ----

practice_problem problems[largest_problem_count];

bool seen_before(int index) {
  for (int i = 0; i < index; ++i) {
    if (same_problem(problems[i], problems[index])) return true;
  }
  return false;
}

// A mixed sheet takes the topics in turns of all six, each turn in an order
// of its own: every topic comes as often as every other, give or take one.
void generate_sheet(const worksheet_request& request, std::string_view code) {
  practice_random random;
  seed_from_code(random, code);
  // The order of a mixed sheet's topics has a sequence of its own, so the
  // problems' sequence is the generator's alone.
  practice_random order = {random.state ^ 0x6D69786564u};
  practice_topic turn[practice_topic_count];
  for (int i = 0; i < request.count; ++i) {
    practice_topic topic = static_cast<practice_topic>(request.topic);
    if (request.topic == mixed_choice) {
      const int place = i % practice_topic_count;
      if (place == 0) {
        for (int t = 0; t < practice_topic_count; ++t) turn[t] = static_cast<practice_topic>(t);
        for (int t = practice_topic_count - 1; t > 0; --t) {
          const int other = random_between(order, 0, t);
          const practice_topic kept = turn[t];
          turn[t] = turn[other];
          turn[other] = kept;
        }
      }
      topic = turn[place];
    }
    // A problem seen already on this sheet is drawn again; where a level
    // has fewer problems than the sheet asks, one comes twice at last.
    for (int tries = 0; tries < 200; ++tries) {
      if (generate_problem(topic, request.level, random, problems[i]) && !seen_before(i)) break;
    }
  }
}

// ---- Figures ----

// An operand as the screen shows it: its whole part in front of the bar
// when that is not zero; the fraction over three rows, numerator, bar,
// denominator, the bar a border (a background would not print).
void operand_html(const figure_operand& x, bool whole_alone) {
  html_text("<span class=\"m\">");
  if (whole_alone || x.whole != 0) {
    html_text("<span class=\"w\">");
    html_wide_number(x.whole);
    html_text("</span>");
  }
  if (!whole_alone) {
    html_text("<span class=\"f\"><span class=\"n\">");
    html_wide_number(x.numerator);
    html_text("</span><span class=\"d\">");
    html_wide_number(x.denominator);
    html_text("</span></span>");
  }
  html_text("</span>");
}

// The same operand as it is read out: 「1と2分の1」.
void operand_words(const figure_operand& x, bool whole_alone) {
  if (whole_alone || x.whole != 0) html_number(x.whole);
  if (whole_alone) return;
  if (x.whole != 0) html_text("と");
  html_number(x.denominator);
  html_text("分の");
  html_number(x.numerator);
}

// A figure of a working with the operator between a pair's operands: "＋",
// "－", or "と" for two fractions to bring over one denominator. Its name
// for a screen reader reads the figure out.
void figure_html(const figure_numbers& figure, std::string_view operator_text,
                 std::string_view operator_words) {
  const bool pair = figure.kind == figure_pair || figure.kind == figure_pair_one_whole;
  const bool one_whole = figure.kind == figure_pair_one_whole;
  const bool first_alone =
      figure.kind == figure_whole || (one_whole && figure.first.numerator == 0);
  const bool second_alone = one_whole && figure.second.numerator == 0;
  html_text("<span class=\"fig\" role=\"math\" aria-label=\"");
  operand_words(figure.first, first_alone);
  if (pair) {
    html_text(" ");
    html_text(operator_words);
    html_text(" ");
    operand_words(figure.second, second_alone);
  }
  html_text("\">");
  operand_html(figure.first, first_alone);
  if (pair) {
    html_text("<span class=\"op\">");
    html_text(operator_text);
    html_text("</span>");
    operand_html(figure.second, second_alone);
  }
  html_text("</span>");
}

void two_numbers_html(const practice_problem& problem) {
  html_number(problem.numbers[0]);
  html_text(" と ");
  html_number(problem.numbers[1]);
}

// ---- Pages ----

struct page_place {
  std::string_view code;
  int page;  // 1-based, within the sheet or within its key
  int pages;
  bool key;
};

void footer_html(const page_place& place) {
  html_text("<footer class=\"foot\"><span>コード ");
  html_text(place.code);
  html_text("</span> <span>");
  if (place.key) html_text("こたえ ");
  html_number(place.page);
  html_text(" / ");
  html_number(place.pages);
  html_text(" ページ</span></footer></section>\n");
}

void kind_html(const worksheet_request& request) {
  html_text(choice_words(request.topic).name);
  html_text("　レベル ");
  html_wide_number(request.level);
  html_text("／");
  html_wide_number(choice_levels(request.topic));
}

void title_html(const worksheet_request& request) {
  if (request.title.empty()) {
    html_text("さんすう プリント");
  } else {
    html_escaped(request.title);
  }
}

void list_begin(const worksheet_request& request, int first) {
  html_text("<ol class=\"list rows");
  html_number(per_page(request.topic) / 2);
  html_text("\" start=\"");
  html_number(first + 1);
  html_text("\">\n");
}

void number_html(int index) {
  html_text("<span class=\"no\">（");
  html_wide_number(index + 1);
  html_text("）</span>");
}

void problem_html(int index, bool mixed) {
  const practice_problem& problem = problems[index];
  html_text("<li><div class=\"line\">");
  number_html(index);
  const topic_sheet& sheet = topic_table[problem.topic].sheet;
  if (mixed && !sheet.label.empty()) {
    html_text("<span class=\"label\">");
    html_text(sheet.label);
    html_text("</span>");
  }
  const bool sentence = problem.topic == topic_lcm || problem.topic == topic_gcd;
  if (sentence) html_text("<span class=\"say\">");
  problem_figure_html(problem);
  if (sentence) html_text("</span>");
  if (!sentence && problem.topic != topic_common) html_text("<span class=\"eq\">＝</span>");
  html_text("</div></li>\n");
}

// A sentence of the key on a row of its own, under the problem's number
// or after the one before it (an empty cell where the number stands).
void sentence_begin(bool first) {
  html_text(first ? "<span class=\"say\">" : "<span></span><span class=\"say\">");
}
void sentence_end() { html_text("</span>"); }

// "x の k 倍" below a multiple, "x は g の k 倍" below a divisor.
void times_sentence(std::int32_t x, std::int32_t of, std::int32_t times, bool divisor) {
  sentence_begin(false);
  html_number(x);
  if (divisor) {
    html_text(" は ");
    html_number(of);
  }
  html_text(" の ");
  html_number(times);
  html_text(" 倍");
  sentence_end();
}

// The three sentences of exercises 2 and 3: the answer, then how it is
// reached from each number.
void whole_answer_html(const practice_problem& problem) {
  const std::int32_t a = problem.numbers[0];
  const std::int32_t b = problem.numbers[1];
  const bool divisor = problem.topic == topic_gcd;
  const std::int32_t answer = divisor ? gcd(a, b) : lcm(a, b);
  sentence_begin(true);
  two_numbers_html(problem);
  html_text(divisor ? " の 最大公約数は " : " の 最小公倍数は ");
  html_number(answer);
  sentence_end();
  for (const std::int32_t x : {a, b}) {
    times_sentence(x, answer, divisor ? x / answer : answer / x, divisor);
  }
}

// One problem's whole working: the problem, then each step after its "＝",
// one under the other; the sentences where the screen writes sentences.
void answer_html(int index) {
  const practice_problem& problem = problems[index];
  html_text("<li><div class=\"working\">");
  number_html(index);
  if (problem.topic == topic_lcm || problem.topic == topic_gcd) {
    whole_answer_html(problem);
  } else {
    const topic_sheet& sheet = topic_table[problem.topic].sheet;
    working w;
    work_out_problem(problem, w);
    figure_html(w.figures[0], sheet.operator_text, sheet.operator_words);
    for (int step = 1; step < w.count; ++step) {
      html_text("<span class=\"eq\">＝</span>");
      figure_html(w.figures[static_cast<std::size_t>(step)], sheet.operator_text, sheet.operator_words);
    }
    if (w.count == 1) {
      sentence_begin(false);
      html_text(problem.topic == topic_reduce ? "約分できません"
                                              : "分母が同じなので 前と変わりません");
      sentence_end();
    }
  }
  html_text("</div></li>\n");
}

void sheet_pages(const worksheet_request& request, std::string_view code) {
  const int pages = pages_for(request.count, request.topic);
  for (int page = 0; page < pages; ++page) {
    html_text("<section class=\"page sheet\">\n<header class=\"head\"><h1>");
    title_html(request);
    html_text("</h1>\n<p class=\"kind\">");
    kind_html(request);
    html_text(
        "</p>\n<p class=\"who\"><span><span class=\"blank\"></span>月"
        "<span class=\"blank\"></span>日</span>"
        "<span>なまえ <span class=\"blank long\"></span></span></p>\n<p class=\"ask\">");
    html_text(choice_words(request.topic).question);
    html_text("</p></header>\n");
    const int first = page * per_page(request.topic);
    list_begin(request, first);
    for (int i = first; i < request.count && i < first + per_page(request.topic); ++i) {
      problem_html(i, request.topic == mixed_choice);
    }
    html_text("</ol>\n");
    footer_html({code, page + 1, pages, false});
  }
}

void key_pages(const worksheet_request& request, std::string_view code) {
  const int pages = pages_for(request.count, request.topic);
  for (int page = 0; page < pages; ++page) {
    html_text(
        "<section class=\"page key\">\n<header class=\"head\"><h1>こたえ</h1>\n<p class=\"kind\">");
    title_html(request);
    html_text("　");
    kind_html(request);
    html_text("　コード ");
    html_text(code);
    html_text("</p></header>\n");
    const int first = page * per_page(request.topic);
    list_begin(request, first);
    for (int i = first; i < request.count && i < first + per_page(request.topic); ++i) {
      answer_html(i);
    }
    html_text("</ol>\n");
    footer_html({code, page + 1, pages, true});
  }
}

}  // namespace

const std::string_view figure_styles =
    ".fig{display:inline-flex;align-items:center;white-space:nowrap}\n"
    ".m{display:inline-flex;align-items:center}\n"
    ".w{margin-right:.1em}\n"
    ".f{display:inline-flex;flex-direction:column;text-align:center}\n"
    ".n{border-bottom:.08em solid #000;padding:0 .3em}\n"
    ".d{padding:0 .3em}\n";

namespace {

// Print styles alone: black on white, each page a block of the paper's
// size with its own footer, nothing split across pages. The fonts are the
// reader's own (nothing is fetched): a textbook face where there is one.
constexpr std::string_view style_common =
    "*{box-sizing:border-box}\n"
    "html{color:#000;background:#fff}\n"
    "body{margin:0;font-family:\"UD Digi Kyokasho N-R\",\"BIZ UDGothic\",\"Noto Sans CJK JP\","
    "\"Noto Sans JP\",\"Hiragino Sans\",\"Yu Gothic\",Meiryo,sans-serif;line-height:1.2}\n"
    "main{display:block}\n"
    ".page{display:flex;flex-direction:column;overflow:hidden;break-after:page;"
    "break-inside:avoid}\n"
    ".page:last-child{break-after:auto}\n"
    "h1{font-size:1.3rem;margin:0 0 1mm}\n"
    ".kind,.ask{margin:0 0 1.5mm}\n"
    ".who{display:flex;justify-content:flex-end;gap:8mm;margin:0 0 2mm}\n"
    ".blank{display:inline-block;border-bottom:.3mm solid #000;width:2.5em;height:1.3em;"
    "vertical-align:bottom}\n"
    ".blank.long{width:13em}\n"
    ".list{list-style:none;margin:0;padding:0;flex:1;min-height:0;display:grid;"
    "grid-template-columns:1fr 1fr;column-gap:6mm}\n"
    ".rows3{grid-template-rows:repeat(3,1fr)}\n"
    ".rows5{grid-template-rows:repeat(5,1fr)}\n"
    ".list>li{border-top:.2mm solid #000;padding-top:2mm;min-height:0;min-width:0;"
    "overflow:hidden;break-inside:avoid}\n"
    ".line{display:flex;align-items:center;flex-wrap:wrap}\n"
    ".no{margin-right:.4em}\n"
    ".label{margin-right:.6em}\n"
    ".op,.eq{margin:0 .4em}\n"
    ".working{display:grid;grid-template-columns:auto auto;justify-content:start;"
    "justify-items:start;align-items:center;row-gap:1mm}\n"
    ".working>.eq{justify-self:end}\n"
    ".key .list{font-size:.85rem}\n"
    ".foot{display:flex;justify-content:space-between;font-size:.7rem;"
    "border-top:.2mm solid #000;padding-top:1mm;margin-top:2mm}\n";

// A4 (210 by 297 mm) or the Japanese B5 (182 by 257 mm), portrait.
void style_html(paper_size paper) {
  const bool b5 = paper == paper_b5;
  html_text("<style>\n@page{size:");
  html_text(b5 ? "182mm 257mm" : "210mm 297mm");
  html_text(";margin:0}\nhtml{font-size:");
  html_text(b5 ? "11.5pt" : "13pt");
  html_text("}\n.page{width:");
  html_text(b5 ? "182mm;height:257mm;padding:10mm 12mm 7mm"
               : "210mm;height:297mm;padding:12mm 14mm 8mm");
  html_text("}\n");
  html_text(style_common);
  html_text(figure_styles);
  html_text("</style>\n");
}

}  // namespace

bool find_worksheet_topic(std::string_view name, int& topic) {
  for (int choice = 0; choice < topic_choice_count; ++choice) {
    const topic_words& words = choice_words(choice);
    if (name == words.romaji || name == words.name || name == words.short_name) {
      topic = choice;
      return true;
    }
  }
  return false;
}

std::string_view worksheet_topic_name(int topic) { return choice_words(topic).short_name; }

void sheet_code(std::string_view code, int version, char (&out)[code_capacity]) {
  if (version == 0) {
    // Shown as fresh codes are, in lower case: either case is the same code.
    std::size_t i = 0;
    for (; i < code.size() && i < code_longest; ++i) {
      out[i] = code[i] >= 'A' && code[i] <= 'Z' ? static_cast<char>(code[i] - 'A' + 'a') : code[i];
    }
    out[i] = '\0';
    return;
  }
  practice_random random;
  seed_from_code(random, code);
  random.state += static_cast<std::uint64_t>(version);
  make_code(next_random(random), out);
}

int worksheet_pages(const worksheet_request& request) {
  return request.versions * pages_for(request.count, request.topic) * (request.answers ? 2 : 1);
}

void write_worksheet(const worksheet_request& request) {
  html_text("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
  title_html(request);
  html_text("</title>\n");
  style_html(request.paper);
  html_text("</head>\n<body>\n<main>\n");
  char code[code_capacity];
  for (int version = 0; version < request.versions; ++version) {
    sheet_code(request.code, version, code);
    generate_sheet(request, code);
    sheet_pages(request, code);
  }
  if (request.answers) {
    for (int version = 0; version < request.versions; ++version) {
      sheet_code(request.code, version, code);
      generate_sheet(request, code);
      key_pages(request, code);
    }
  }
  html_text("</main>\n</body>\n</html>\n");
  html_flush();
}

void problem_figure_html(const practice_problem& problem) {
  if (problem.topic == topic_lcm || problem.topic == topic_gcd) {
    two_numbers_html(problem);
    return;
  }
  const topic_sheet& sheet = topic_table[problem.topic].sheet;
  working w;
  work_out_problem(problem, w);
  figure_html(w.figures[0], sheet.operator_text, sheet.operator_words);
}

void answer_figure_html(const practice_problem& problem, const practice_answer& answer) {
  const auto operand = [](const answer_number& n) {
    return figure_operand{n.whole, n.has_fraction ? n.denominator : 1, n.has_fraction ? n.numerator : 0};
  };
  figure_numbers figure{figure_fraction, operand(answer.parts[0]), {}};
  if (answer.count == 2) {
    figure = {figure_pair, operand(answer.parts[0]), operand(answer.parts[1])};
  } else if (!answer.parts[0].has_fraction) {
    figure.kind = figure_whole;
  }
  if (problem.topic == topic_lcm || problem.topic == topic_gcd) {
    html_number(answer.parts[0].whole);
    return;
  }
  figure_html(figure, "と", "と");
}

}  // namespace sansu
