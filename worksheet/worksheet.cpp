#include "worksheet/worksheet.h"

#include <cstdint>
#include <string_view>

#include "fractions/working.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "worksheet/html.h"
#include "worksheet/sheet_layout.h"
#include "worksheet/sheet_parts.h"

namespace sansu {

namespace {

int pages_for(const worksheet_request& request) {
  const int capacity = page_capacity(request.topic, request.level, request.paper);
  return (request.count + capacity - 1) / capacity;
}

// Where a page stands in the document.
struct page_place {
  std::string_view code;
  int version;  // 0 for the first sheet; -1 for none (the table of answers)
  int page;     // 0 for a sheet's first page
  int pages;    // of the sheet
};

// ---- The header and the footer ----

// The width a title takes in ems: a wide character one, any other about
// two thirds; `widest` counts every character as wide, for a bound.
int title_ems(std::string_view title, bool widest) {
  int tenths = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto byte = static_cast<unsigned char>(title[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a trail byte
    tenths += widest || byte >= 0xE0 ? 10 : 7;
  }
  return tenths;
}

// The title on one line at its full size where it fits, else on two lines
// at the size that surely fits them: never past the header, however long.
void title_html(const worksheet_request& request) {
  constexpr std::string_view fallback = "さんすう プリント";
  const std::string_view title = request.title.empty() ? fallback : request.title;
  // Two lines of a CJK font's boxes (1.45 of its size each) fit the
  // header's first row at this size.
  constexpr int full_size = 65;
  constexpr int two_lines_size = 40;
  const int width = inner_width(request.paper);
  int size = full_size;
  if (title_ems(title, false) * full_size / 10 > width) {
    size = 2 * width * 10 / title_ems(title, true) * 95 / 100;
    if (size > two_lines_size) size = two_lines_size;
  }
  if (size == full_size) {
    html_text("<h1>");
  } else {
    html_text("<h1 style=\"font-size:");
    html_mm(size);
    html_text("\">");
  }
  html_escaped(title);
  html_text("</h1>\n");
}

// The topic and the level, and a class set's number of the sheet; the
// date's blanks after them on a sheet.
void kind_html(const worksheet_request& request, const page_place& place, bool date) {
  html_text("<p class=\"kind\"><span>");
  html_text(choice_words(request.topic).name);
  html_text("　レベル ");
  html_number(request.level);
  html_text("／");
  html_number(choice_levels(request.topic));
  if (request.versions > 1 && place.version >= 0) {
    html_text("　");
    html_number(place.version + 1);
    html_text("ばん（");
    html_number(place.version + 1);
    html_text("／");
    html_number(request.versions);
    html_text("）");
  }
  html_text("</span>");
  if (date) html_text("<span><span class=\"blank\"></span>月<span class=\"blank\"></span>日</span>");
  html_text("</p>\n");
}

void head_html(const worksheet_request& request, const page_place& place, bool key) {
  html_text("<header class=\"head\">\n");
  title_html(request);
  kind_html(request, place, !key);
  html_text("<p class=\"who\">");
  if (key) {
    html_text("<span>コード ");
    html_text(place.code);
    html_text("</span>");
  } else {
    // The class, the number (a class set's own on each sheet) and the name.
    html_text("<span><span class=\"blank\"></span>年<span class=\"blank\"></span>組"
              "<span class=\"blank\">");
    if (request.versions > 1) html_number(place.version + 1);
    html_text("</span>番</span><span class=\"name\">なまえ<span class=\"blank\"></span></span>");
  }
  html_text("</p>\n");
  // The score of the whole sheet, on its first page; a key's pages marked.
  if (key) {
    html_text("<p class=\"score mark\">答え</p>\n");
  } else if (place.page == 0) {
    html_text("<p class=\"score\">／");
    html_number(request.count);
    html_text("もん</p>\n");
  }
  html_text("<p class=\"ask\">");
  text_with_readings_html(choice_level(request.topic, request.level).instruction);
  html_text("</p>\n</header>\n");
}

void foot_html(const page_place& place, bool key) {
  html_text("<footer class=\"foot\"><span>");
  if (key) html_text("答え　");
  html_text("コード ");
  html_text(place.code);
  html_text("</span> <span>");
  html_number(place.page + 1);
  html_text(" / ");
  html_number(place.pages);
  html_text(" ページ</span></footer>\n</section>\n");
}

// ---- The problems ----

bool whole_line_of(const practice_problem& problem) {
  return topic_table[problem.topic].form == form_whole;
}

void number_html(int index) {
  html_text("<span class=\"no\">(");
  html_number(index + 1);
  html_text(")</span>");
}

// The problem's line: its number, its label on a mixed sheet, its figure
// or its two numbers, and the answer's place, empty on a sheet and with
// the answer, stressed, on a key.
void problem_line_html(const practice_problem& problem, int index, bool mixed,
                       const sheet_answer* answer) {
  const bool whole = whole_line_of(problem);
  // A mixed sheet says each problem's topic above its line, where the
  // figure alone does not say it.
  if (mixed) {
    html_text("<div class=\"label\">");
    html_text(topic_table[problem.topic].sheet.label);
    html_text("</div>");
  }
  html_text(whole ? "<div class=\"q whole\">" : "<div class=\"q\">");
  number_html(index);
  if (whole) {
    html_text("<span class=\"say\">");
    two_numbers_html(problem);
    html_text("</span><span class=\"paren\">（<span class=\"ans\">");
  } else {
    working w;
    work_out_problem(problem, w);
    figure_html(problem, w.figures[0]);
    html_text(topic_table[problem.topic].form == form_two_fractions
                  ? "<span class=\"eq\">=</span><span class=\"ans two\">"
                  : "<span class=\"eq\">=</span><span class=\"ans\">");
  }
  if (answer != nullptr) sheet_answer_html(problem, *answer);
  html_text(whole ? "</span>）</span></div>" : "</span></div>");
}

// The key's working in the room under the problem: each step between the
// problem and its answer after its "＝"; for 最小公倍数 and 最大公約数 how the
// answer is reached from each number.
void working_html(const practice_problem& problem, const working& w, const sheet_answer& answer) {
  if (answer.whole) {
    const std::int32_t a = problem.numbers[0];
    const std::int32_t b = problem.numbers[1];
    html_text("<div class=\"work\">");
    for (const std::int32_t x : {a, b}) {
      html_text("<span class=\"say\">");
      if (worked_by(problem.topic, exercise_id_gcd)) {
        html_number(x);
        html_text(" は ");
        html_number(answer.number);
        html_text(" の ");
        html_number(x / answer.number);
      } else {
        html_number(answer.number);
        html_text(" は ");
        html_number(x);
        html_text(" の ");
        html_number(answer.number / x);
      }
      html_text(" 倍</span>");
    }
    html_text("</div>");
    return;
  }
  if (w.count == 1) {
    html_text("<div class=\"work\"><span class=\"say\">");
    html_text(worked_by(problem.topic, exercise_id_reduce) ? "約分できません" : "分母が同じなので 前と変わりません");
    html_text("</span></div>");
    return;
  }
  if (w.count == 2) return;
  html_text("<div class=\"work\">");
  for (int step = 1; step + 1 < w.count; ++step) {
    html_text("<span class=\"eq\">=</span>");
    figure_html(problem, w.figures[static_cast<std::size_t>(step)]);
  }
  html_text("</div>");
}

void cell_html(const practice_problem& problem, int index, bool mixed, bool key) {
  html_text("<li>");
  if (key) {
    working w;
    sheet_answer answer;
    work_out_sheet_problem(problem, w, answer);
    problem_line_html(problem, index, mixed, &answer);
    working_html(problem, w, answer);
  } else {
    problem_line_html(problem, index, mixed, nullptr);
  }
  html_text("</li>\n");
}

// The pages of one sheet, or of its key: the same cells in the same places.
void sheet_pages(const worksheet_request& request, std::string_view code, int version, bool key) {
  const int pages = pages_for(request);
  const int capacity = page_capacity(request.topic, request.level, request.paper);
  for (int page = 0; page < pages; ++page) {
    const page_place place{code, version, page, pages};
    html_text(key ? "<section class=\"page key\">\n" : "<section class=\"page sheet\">\n");
    head_html(request, place, key);
    html_text("<ol class=\"list\" style=\"--rows:");
    html_number(sheet_rows(request.topic, request.level, request.paper));
    html_text("\">\n");
    const int first = page * capacity;
    for (int i = first; i < request.count && i < first + capacity; ++i) {
      cell_html(worksheet.problems[version][i], i, request.topic == mixed_choice, key);
    }
    html_text("</ol>\n");
    foot_html(place, key);
  }
}

// The longest code of a set: the first's as given, every other's fresh.
int longest_code(const worksheet_request& request) {
  const int given = static_cast<int>(request.code.size());
  return given > fresh_code_length ? given : fresh_code_length;
}

int answer_table_pages(const worksheet_request& request) {
  if (!request.answers || request.versions < 2) return 0;
  const int rows = answer_rows_per_page(request.topic, request.paper);
  const int columns = answer_columns_per_page(request.topic, request.paper, longest_code(request));
  return ((request.versions + rows - 1) / rows) * ((request.count + columns - 1) / columns);
}

// The table of a class set's answers, before the keys: for each block of
// sheets, the pages of its blocks of problems.
void answer_table(const worksheet_request& request) {
  const int rows = answer_rows_per_page(request.topic, request.paper);
  const int columns = answer_columns_per_page(request.topic, request.paper, longest_code(request));
  const int column_blocks = (request.count + columns - 1) / columns;
  const int pages = answer_table_pages(request);
  int page = 0;
  char code[code_capacity];
  for (int first_sheet = 0; first_sheet < request.versions; first_sheet += rows) {
    for (int block = 0; block < column_blocks; ++block) {
      const int first = block * columns;
      const int last = first + columns < request.count ? first + columns : request.count;
      html_text("<section class=\"page table\">\n<header class=\"head\">\n");
      title_html(request);
      kind_html(request, {request.code, -1, 0, 1}, false);
      html_text("<p class=\"who\"><span>答えの 一覧： ");
      html_number(request.versions);
      html_text("枚の プリントの 答え（一行が 一枚）</span></p>\n"
                "<p class=\"score mark\">答え</p>\n</header>\n"
                "<table class=\"answers\">\n<thead><tr><th scope=\"col\">ばん</th>"
                "<th scope=\"col\">コード</th>");
      for (int i = first; i < last; ++i) {
        html_text("<th scope=\"col\">(");
        html_number(i + 1);
        html_text(")</th>");
      }
      html_text("</tr></thead>\n<tbody>\n");
      for (int v = first_sheet; v < request.versions && v < first_sheet + rows; ++v) {
        sheet_code(request.code, v, code);
        html_text("<tr><th scope=\"row\">");
        html_number(v + 1);
        html_text("</th><td>");
        html_text(code);
        html_text("</td>");
        // The answer as exact arithmetic gives it, as its key's working
        // ends in it.
        for (int i = first; i < last; ++i) {
          const practice_problem& problem = worksheet.problems[v][i];
          practice_answer answer;
          right_answer(problem, answer);
          html_text(topic_table[problem.topic].form == form_whole ? "<td class=\"whole\">" : "<td>");
          answer_figure_html(problem, answer);
          html_text("</td>");
        }
        html_text("</tr>\n");
      }
      html_text("</tbody>\n</table>\n<footer class=\"foot\"><span>答えの 一覧</span> <span>");
      html_number(++page);
      html_text(" / ");
      html_number(pages);
      html_text(" ページ</span></footer>\n</section>\n");
    }
  }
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

int most_different_sheets(int choice, int level, int count) {
  constexpr int enough = largest_version_count + 1;
  if (choice != mixed_choice) {
    return topic_pool(choice, level) >= largest_problem_count ? enough
                                                              : choices_of(topic_pool(choice, level), count, enough);
  }
  std::int64_t ways = 1;
  for (int t = 0; t < practice_topic_count && ways < enough; ++t) {
    ways *= topic_pool(t, level) >= largest_problem_count
                ? enough
                : choices_of(topic_pool(t, level), mixed_share(t, count), enough);
  }
  return ways >= enough ? enough : static_cast<int>(ways);
}

int worksheet_pages(const worksheet_request& request) {
  return request.versions * pages_for(request) * (request.answers ? 2 : 1) +
         answer_table_pages(request);
}

void write_worksheet(const worksheet_request& request) {
  html_text("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
  if (request.title.empty()) {
    html_text("さんすう プリント");
  } else {
    html_escaped(request.title);
  }
  html_text("</title>\n");
  style_html(request.paper);
  html_text("</head>\n<body>\n<main>\n");
  char code[code_capacity];
  for (int version = 0; version < request.versions; ++version) {
    sheet_code(request.code, version, code);
    draw_sheet_problems(request, code, version);
    sheet_pages(request, code, version, false);
  }
  if (request.answers) {
    if (request.versions > 1) answer_table(request);
    for (int version = 0; version < request.versions; ++version) {
      sheet_code(request.code, version, code);
      sheet_pages(request, code, version, true);
    }
  }
  html_text("</main>\n</body>\n</html>\n");
  html_flush();
}

}  // namespace sansu
