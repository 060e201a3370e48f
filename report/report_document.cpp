// The report's document: one HTML page for the teacher, offline (no font,
// script or picture is fetched) and printed on A4: the pupils' levels, the
// steps each topic is missed at, the weeks' progress, the files read, then
// a page for each pupil. Every chart is SVG with its numbers in a table
// or in words beside it, for screen readers and for printing in black and
// white.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "practice/answers.h"
#include "practice/practice_record.h"
#include "practice/problems.h"
#include "practice/topics.h"
#include "report/report.h"
#include "report/report_tables.h"
#include "worksheet/html.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

// Writes the whole report as one HTML page, front to back, through text and number, which pass
// markup on as it stands; names and recorded answers go through html_escaped instead. report_write
// sets the order: report_tally fills the counts in the shared report, order_pupils then settles
// pupil_order, and only after that do the sections read both. A pupil's place in pupil_order, not
// the index in report.pupils, makes the ids, so the links of levels_section meet the pages of
// pupil_page. The charts and tables take their weeks from report.tally.week or from pupil_week,
// one buffer that pupil_weeks refills for each pupil.
void text(std::string_view t) { html_text(t); }
void number(std::int64_t n) { html_number(n); }

// ---- Words ----

// A topic's name, in the document's UTF-8.
std::string_view topic_title(practice_topic topic) { return topic_table[topic].words.name; }

// A step's name as a teacher calls it, in the topic it was missed in.
std::string_view step_words(practice_topic topic, report_step step) {
  // The same step can need other words in another topic: report_step_sum is ひき算 where the topic is
  // worked by subtraction and たし算 elsewhere. misses_chart cuts the words at "（", so the part
  // before it has to make sense alone.
  switch (step) {
    case report_step_lcm: return "最小公倍数（通分の分母）";
    case report_step_common: return "通分";
    case report_step_borrow: return "くり下げ";
    case report_step_sum: return worked_by(topic, exercise_id_subtract) ? "ひき算" : "たし算";
    case report_step_carry: return worked_by(topic, exercise_id_add) ? "くり上げ（帯分数に）" : "帯分数になおす";
    case report_step_reduce: return "約分";
    case report_step_whole: return "整数になおす";
    case report_step_smaller: return "最小でない公倍数";
    case report_step_larger: return "最大でない公約数";
    case report_step_swapped: return worked_by(topic, exercise_id_lcm) ? "最大公約数を答えた" : "最小公倍数を答えた";
    case report_step_other: return "その他（まちがいの形がわからないもの）";
    case report_step_none: break;
  }
  return "";
}

// ---- Numbers and dates ----

void date_words(std::int32_t day) {
  std::int32_t y, m, d;
  civil_date(day, y, m, d);
  number(y);
  text("年");
  number(m);
  text("月");
  number(d);
  text("日");
}

void month_day(std::int32_t day) {
  std::int32_t y, m, d;
  civil_date(day, y, m, d);
  number(m);
  text("/");
  number(d);
}

// The first day (a Monday) of charted week w.
std::int32_t week_monday(int w) { return (report.tally.first_week + w) * 7 - 5; }

// "85%", rounded; "—" of nothing.
void percent(std::int64_t part, std::int64_t whole) {
  // Nothing to divide by: a dash keeps "no problems" apart from a true 0%, and the division below
  // is never reached with zero.
  if (whole == 0) {
    text("—");
    return;
  }
  // Adding half the divisor rounds to the nearest whole in integers: 2 of 3 gives (400 + 3) / 6 =
  // 67, and 1 of 8, or 12.5%, gives 208 / 16 = 13.
  number((part * 200 + whole) / (2 * whole));
  text("%");
}

// The rate as a number for plotting, rounded as percent rounds it, so that a point on a line and
// the figure in words agree. -1 means there were no problems; the charts skip such weeks instead
// of drawing them at 0%.
std::int32_t percent_of(std::int64_t part, std::int64_t whole) {
  return whole == 0 ? -1 : static_cast<std::int32_t>((part * 200 + whole) / (2 * whole));
}

// The name an element gets and the references to it (href, aria-labelledby) are both written here,
// so prefix and number must be the same in both places.
void id(std::string_view prefix, std::int64_t n) {
  text(prefix);
  number(n);
}

// The same id as text, for an attribute written by another routine.
std::string_view label_id(char (&out)[24], std::string_view prefix, std::int32_t n) {
  // Nothing checks the room in out: a two-letter prefix and the ten digits an int32 can have fit
  // its 24 bytes. n must not be negative. The view points into out and holds only until the buffer
  // is filled again.
  std::memcpy(out, prefix.data(), prefix.size());
  std::size_t at = prefix.size();
  char digits[12];
  int count = 0;
  // Digits come out lowest first, 105 as 5, 0, 1, and are then copied backwards. Testing at the
  // end lets 0 still give one digit.
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out[at++] = digits[--count];
  return std::string_view(out, at);
}

// ---- The pupils in the order of their names (numbers by value) ----

std::int32_t pupil_order[report_most_pupils];
// How many places of pupil_order are in use; set by order_pupils, and the bound of each loop over
// the pupils.
std::int32_t pupils_shown = 0;

// Compares byte by byte, but where both names have a run of digits it compares the runs as
// numbers, so "4-2" comes before "4-10". Leading zeros don't count: "07" and "7" are equal here,
// neither before the other. std::sort needs a strict order, so equal names must give false both
// ways.
bool name_before(const char* x, const char* y) {
  while (*x != '\0' && *y != '\0') {
    if (*x >= '0' && *x <= '9' && *y >= '0' && *y <= '9') {
      const char* xe = x;
      const char* ye = y;
      while (*xe == '0') ++xe;
      while (*ye == '0') ++ye;
      const char* xd = xe;
      const char* yd = ye;
      while (*xd >= '0' && *xd <= '9') ++xd;
      while (*yd >= '0' && *yd <= '9') ++yd;
      // With the leading zeros gone, the run with more digits is the larger number: 9 has one
      // digit and 10 has two, so 9 comes first. Runs of any length work, as nothing is converted
      // to an integer.
      if (xd - xe != yd - ye) return xd - xe < yd - ye;
      // The runs are equally long here, so the order of their characters is the order of their
      // values. Two runs of zeros alone have length 0 and compare equal.
      const int c = std::strncmp(xe, ye, static_cast<std::size_t>(xd - xe));
      if (c != 0) return c < 0;
      x = xd;
      y = yd;
      continue;
    }
    // Compared as unsigned: where char is signed, the bytes of Japanese UTF-8 text are negative
    // and would sort ahead of ASCII.
    if (*x != *y) return static_cast<unsigned char>(*x) < static_cast<unsigned char>(*y);
    ++x;
    ++y;
  }
  // At least one name has ended. The shorter one comes first, and two that ended together are
  // equal.
  return *x == '\0' && *y != '\0';
}

void order_pupils() {
  pupils_shown = 0;
  for (std::int32_t p = 0; p < report.pupil_count; ++p) {
    // A pupil can be in the table without answers, since a CSV row adds the name before its
    // problem is checked. Such a pupil is left out here, and pupil_page relies on that when it
    // reads the first and last answers.
    if (report.pupils[p].answers > 0) pupil_order[pupils_shown++] = p;
  }
  // The indices are sorted, not the pupils, because the answers and files refer to a pupil by
  // index.
  std::sort(pupil_order, pupil_order + pupils_shown, [](std::int32_t x, std::int32_t y) {
    return name_before(report.pupils[x].name, report.pupils[y].name);
  });
}

// ---- Styles ----

constexpr std::string_view styles =
    "@page{size:A4;margin:12mm 12mm 14mm}\n"
    "*{box-sizing:border-box;print-color-adjust:exact;-webkit-print-color-adjust:exact}\n"
    "html{color:#000;background:#fff;font-size:10.5pt}\n"
    "body{margin:0 auto;max-width:186mm;font-family:\"BIZ UDGothic\",\"Noto Sans CJK JP\","
    "\"Noto Sans JP\",\"Hiragino Sans\",\"Yu Gothic\",Meiryo,sans-serif;line-height:1.45}\n"
    "@media screen{body{padding:6mm}}\n"
    "h1{font-size:1.6rem;margin:0 0 1mm}\n"
    "h2{font-size:1.25rem;border-bottom:.4mm solid #000;margin:6mm 0 2mm;break-after:avoid}\n"
    "h3{font-size:1.05rem;margin:4mm 0 1mm;break-after:avoid}\n"
    "p{margin:1mm 0}\n"
    ".note{font-size:.9rem}\n"
    "table{border-collapse:collapse;margin:2mm 0}\n"
    "th,td{border:.2mm solid #555;padding:.6mm 1.6mm;text-align:left;vertical-align:middle}\n"
    "thead th{background:#eee}\n"
    "tr,.topic,.chart{break-inside:avoid}\n"
    "td.n{text-align:right;white-space:nowrap}\n"
    "th[scope=row],.nowrap{white-space:nowrap}\n"
    ".steps th[scope=row]{white-space:normal}\n"
    ".levels td{text-align:center;min-width:3.2em}\n"
    ".of{display:block;font-size:.8rem;font-weight:normal}\n"
    ".l1{background:#eef5fb}.l2{background:#c6dcf0}.l3{background:#8dbbe3}"
    ".l4{background:#2f6fb0;color:#fff}.l5{background:#173f6e;color:#fff}"
    ".l6{background:#0f2c50;color:#fff}.l7{background:#071a33;color:#fff}\n"
    ".none{color:#444}\n"
    ".legend span{display:inline-block;min-width:2.4em;text-align:center;border:.2mm solid #555;"
    "margin-right:1mm}\n"
    ".sheet+.sheet{break-before:page}\n"
    ".pupil{break-before:page}\n"
    "svg{display:block;max-width:100%;height:auto}\n"
    "svg text{font-size:13px;fill:#000}\n"
    ".bar{fill:#3f6fa8}\n"
    ".rate{fill:none;stroke:#b8432f;stroke-width:2}\n"
    ".dot{fill:#b8432f}\n"
    ".axis{stroke:#000;stroke-width:1}\n"
    ".grid{stroke:#bbb;stroke-width:.5}\n"
    ".spark svg,.nowrap svg{display:inline-block;vertical-align:middle}\n"
    ".ex{display:flex;align-items:center;gap:.4em;white-space:nowrap}\n"
    ".key{display:inline-block;width:1.6em;height:.8em;margin-right:.3em;vertical-align:middle}\n"
    ".key.bar{background:#3f6fa8}.key.rate{height:0;border-top:.6mm solid #b8432f}\n"
    ".steps td{vertical-align:middle}\n"
    "a{color:inherit}\n";

// ---- The head and the span ----

void head() {
  // The charset is named ahead of the title, whose text is already Japanese: a page opened from
  // disk has no HTTP header to tell the browser.
  text("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"
       "さんすう れんしゅうの記録（");
  date_words(day_of(report.tally.first_time));
  text("〜");
  date_words(day_of(report.tally.last_time));
  text("）</title>\n<style>\n");
  text(styles);
  // figure_styles comes second, so where a rule in each has the same weight, the one in
  // figure_styles wins.
  text(figure_styles);
  text("</style>\n</head>\n<body>\n<main>\n");
}

void span_words() {
  date_words(day_of(report.tally.first_time));
  text("から");
  date_words(day_of(report.tally.last_time));
  text("まで（");
  // Both end weeks count: a first and a last answer in the same week make 1, not 0. This is the
  // span of all the answers, also when the charts leave out early weeks.
  number(week_of_day(day_of(report.tally.last_time)) - week_of_day(day_of(report.tally.first_time)) +
         1);
  text("週間）");
}

// ---- The levels ----

void level_cell(const report_pupil& p, practice_topic topic) {
  // level_at_start is 0 for a topic the pupil has no record of; went_well and pupil_page make the
  // same test before they use the level.
  if (p.topics[topic].level_at_start == 0) {
    text("<td class=\"none\">なし</td>");
    return;
  }
  const int level = p.levels.topics[topic].level;
  // The class is "l" and the level, which picks the shade from styles. The shades go from l1 to
  // l7, so an eighth level would need a rule of its own there.
  text("<td class=\"l");
  number(level);
  text("\">");
  number(level);
  text("</td>");
}

void levels_section() {
  text("<h2 id=\"levels\">一人ひとりのレベル</h2>\n<p class=\"note\">数字はいまのレベル（練習"
       "した記録のない単元は「なし」）。色が濃いほど上のレベルです。なまえから、その子のページ"
       "へ進めます。</p>\n<table class=\"levels\">\n<thead><tr><th scope=\"col\">なまえ</th>");
  // The headings run through the topics in the same order as the level_cell calls in each row
  // below; the columns match only because of that.
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    text("<th scope=\"col\">");
    text(topic_title(topic));
    text("<span class=\"of\">1〜");
    number(topic_levels(topic));
    text("</span></th>");
  }
  text("<th scope=\"col\">練習した日<span class=\"of\">（この4週間）</span></th>"
       "<th scope=\"col\">ラウンド</th></tr></thead>\n<tbody>\n");
  for (std::int32_t i = 0; i < pupils_shown; ++i) {
    const std::int32_t index = pupil_order[i];
    const report_pupil& p = report.pupils[index];
    text("<tr><th scope=\"row\"><a href=\"#");
    // The place i, not index: pupil_page gives its section the id "p" with the same place.
    id("p", i);
    text("\">");
    html_escaped(p.name);
    text("</a></th>");
    for (int t = 0; t < practice_topic_count; ++t) level_cell(p, static_cast<practice_topic>(t));
    text("<td class=\"n\">");
    number(p.days_recent);
    text("日</td><td class=\"n\">");
    number(p.rounds);
    text("</td></tr>\n");
  }
  text("</tbody>\n</table>\n<p class=\"legend\">レベル：");
  // The legend uses the classes of the cells, so its shades can't drift from those in the table.
  for (int level = 1; level <= most_levels(); ++level) {
    text("<span class=\"l");
    number(level);
    text("\">");
    number(level);
    text("</span>");
  }
  text("</p>\n");
}

// ---- A topic's misses by step ----

// An example: the problem, the pupil's answer and the right one, as the
// sheets write them.
void example_html(const report_example& e) {
  practice_problem problem;
  practice_answer typed;
  // A step can have misses and yet no example, since texts too long for an example are not kept.
  // What doesn't read as a problem of its topic writes nothing, and the cell stays empty.
  if (!read_record_problem(e.topic, e.problem, problem)) return;
  text("<span class=\"ex\"><span>問題</span>");
  problem_figure_html(problem);
  practice_answer right;
  right_answer(problem, right);
  // A line of the working isn't an answer to the problem, so it is never parsed or drawn as one;
  // it is shown as text, and the problem's answer is named as such.
  if (e.written_step) {
    // A step of the working: as typed, beside the problem's answer.
    text("<span>途中の式 ");
    html_escaped(e.answer);
    text("</span><span>（この 問題の 答えは</span>");
    answer_figure_html(problem, right);
    text("<span>）</span></span>");
    return;
  }
  // Only an answer that parses and has a form its topic takes can be drawn as a figure; anything
  // else is shown as the pupil typed it. typed is filled by the first test, so the order of the
  // two matters.
  if (parse_answer(e.answer, typed) && answer_fits_topic(e.topic, typed)) {
    text("<span>答え</span>");
    answer_figure_html(problem, typed);
  } else {
    text("<span>答え ");
    html_escaped(e.answer);
    text("</span>");
  }
  text("<span>（正しくは</span>");
  answer_figure_html(problem, right);
  text("<span>）</span></span>");
}

// The steps of a topic in the order of their misses, most first.
int steps_by_misses(practice_topic topic, report_step (&order)[report_step_count]) {
  // Fills order with the steps that have misses and returns how many; the rest of the array stays
  // unset. Starting after report_step_none keeps right answers out.
  int count = 0;
  for (int s = report_step_none + 1; s < report_step_count; ++s) {
    if (report.tally.misses[topic][s] > 0) order[count++] = static_cast<report_step>(s);
  }
  // Few: sorted in place, steps of as many misses in their own order.
  for (int i = 1; i < count; ++i) {
    // A step moves up only past strictly fewer misses: counts of 3, 5, 3 become 5, 3, 3 with the
    // two threes as they were.
    for (int j = i; j > 0 && report.tally.misses[topic][order[j]] >
                                 report.tally.misses[topic][order[j - 1]]; --j) {
      const report_step kept = order[j];
      order[j] = order[j - 1];
      order[j - 1] = kept;
    }
  }
  return count;
}

// A horizontal bar for each step, its count at its end.
void misses_chart(practice_topic topic, const report_step* order, int count) {
  constexpr int label_width = 190;
  constexpr int bar_room = 400;
  constexpr int row = 22;
  // order[0] has the most misses and sets the scale. count must be at least 1, which
  // misses_section sees to by skipping topics without misses; so most is above zero when the
  // widths are divided by it.
  const std::int32_t most = report.tally.misses[topic][order[0]];
  const int height = count * row + 6;
  text("<svg class=\"chart\" role=\"img\" aria-labelledby=\"");
  id("mt", topic);
  text("\" viewBox=\"0 0 640 ");
  number(height);
  text("\" width=\"640\" height=\"");
  number(height);
  text("\"><title id=\"");
  id("mt", topic);
  text("\">");
  text(topic_title(topic));
  text("のまちがい（段階ごと）：");
  // The title, which the svg names as its label, speaks each step with its count, so a screen
  // reader gets the chart's numbers without the bars.
  for (int i = 0; i < count; ++i) {
    if (i > 0) text("、");
    text(step_words(topic, order[i]));
    text(" ");
    number(report.tally.misses[topic][order[i]]);
    text("回");
  }
  text("</title>");
  for (int i = 0; i < count; ++i) {
    const std::int32_t n = report.tally.misses[topic][order[i]];
    // The longest bar takes the 400 units of bar_room and the others their share. At least 2 are
    // drawn, so that 1 miss beside 500, which would come to 0, can still be seen.
    const std::int64_t width = std::max<std::int64_t>(2, std::int64_t{n} * bar_room / most);
    const int y = 3 + i * row;
    text("<text x=\"");
    number(label_width - 6);
    text("\" y=\"");
    number(y + 15);
    text("\" text-anchor=\"end\">");
    const std::string_view words = step_words(topic, order[i]);
    // Only the words before "（" fit the label's room: くり上げ（帯分数に） becomes くり上げ. Without a bracket
    // find returns npos, and min falls back to the full length. The title and the table have the
    // full words.
    text(text_part(words, 0, std::min(words.size(), words.find("（"))));
    text("</text><rect class=\"bar\" x=\"");
    number(label_width);
    text("\" y=\"");
    number(y + 2);
    text("\" width=\"");
    number(width);
    text("\" height=\"16\"/><text x=\"");
    // The count stands just past its bar. For the longest that is 190 + 400 + 4 = 594, which
    // leaves 46 of the 640 units for digits.
    number(label_width + width + 4);
    text("\" y=\"");
    number(y + 15);
    text("\">");
    number(n);
    text("</text>");
  }
  text("</svg>\n");
}

void misses_section() {
  text("<h2 id=\"misses\">単元ごとのまちがい：どの段階でまちがえたか</h2>\n<p class=\"note\">"
       "まちがえた答えと「おしい」答え（約分や帯分数になおす前の答え）を、練習の画面が印を付け"
       "た段階ごとに数えました。例は、その段階のいちばん新しいまちがいです。</p>\n");
  // Remembers whether a topic was written, so that a class without misses gets a sentence in place
  // of an empty section.
  bool any = false;
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    report_step order[report_step_count];
    const int count = steps_by_misses(topic, order);
    if (count == 0) continue;
    any = true;
    std::int64_t misses = 0;
    // Sums the steps that the table lists, so the number in the sentence is the total of the rows
    // below it.
    for (int i = 0; i < count; ++i) misses += report.tally.misses[topic][order[i]];
    text("<section class=\"topic\" aria-labelledby=\"");
    id("mh", t);
    text("\"><h3 id=\"");
    id("mh", t);
    text("\">");
    text(topic_title(topic));
    text("</h3>\n<p>答え ");
    number(report.tally.topic_answers[topic]);
    text(" のうち、まちがいと「おしい」が ");
    number(misses);
    text("（練習した児童 ");
    number(report.tally.topic_pupils[topic]);
    text("人）</p>\n");
    misses_chart(topic, order, count);
    text("<table class=\"steps\">\n<thead><tr><th scope=\"col\">段階</th><th scope=\"col\">回数"
         "</th><th scope=\"col\">例</th></tr></thead>\n<tbody>\n");
    for (int i = 0; i < count; ++i) {
      text("<tr><th scope=\"row\">");
      text(step_words(topic, order[i]));
      text("</th><td class=\"n\">");
      number(report.tally.misses[topic][order[i]]);
      text("</td><td>");
      example_html(report.class_examples[topic][order[i]]);
      text("</td></tr>\n");
    }
    text("</tbody>\n</table>\n</section>\n");
  }
  if (!any) text("<p>まちがいの記録はありません。</p>\n");
}

// ---- The weeks ----

// The class's rounds as bars and its first-try rate as a line, a week each.
void weeks_chart(const week_tally* week, std::string_view label_id, std::string_view whose) {
  const int weeks = report.tally.weeks;
  constexpr int left = 44;
  constexpr int top = 12;
  constexpr int plot_height = 160;
  // Units for each week, between 6 and 60: 4 weeks get 60 each and 52 get 10. From 94 weeks on the
  // 6 holds and the drawing grows wider instead; the style max-width then scales it to the page.
  // There must be at least one week, as the count divides here.
  const int step = std::max(6, std::min(60, 560 / weeks));
  const int width = left + weeks * step + 44;
  // Starts at 1 so that weeks without any round don't lead to a division by zero.
  std::int32_t most = 1;
  for (int w = 0; w < weeks; ++w) most = std::max(most, week[w].rounds);
  // Weeks divided by 13, rounded up, so at most 13 dates stand under the axis: 13 weeks label each
  // one, 14 every second, 52 every fourth.
  const int label_every = (weeks + 12) / 13;
  text("<svg class=\"chart\" role=\"img\" aria-labelledby=\"");
  text(label_id);
  text("\" viewBox=\"0 0 ");
  // The height 210 is written out here and again below. It covers the 12 above, the plot's 160,
  // the dates at 188 and the caption at 206, so it has to change along with top or plot_height.
  number(width);
  text(" 210\" width=\"");
  number(width);
  text("\" height=\"210\"><title id=\"");
  text(label_id);
  text("\">");
  // An empty whose means a pupil's chart. No table follows that one, so the title has to carry the
  // numbers; the class's chart points to its table instead.
  if (whose.empty()) {
    // A pupil's chart says its numbers itself.
    text("週ごとのラウンドの数（棒）と、1回目で正解した割合（線）：");
    bool any = false;
    for (int w = 0; w < weeks; ++w) {
      // A week with rounds but no ended problem is still named, and its rate reads as a dash.
      if (week[w].rounds == 0 && week[w].ended == 0) continue;
      if (any) text("、");
      any = true;
      month_day(week_monday(w));
      text("の週 ラウンド");
      number(week[w].rounds);
      text(" 正解");
      percent(week[w].first_try, week[w].ended);
    }
    if (!any) text("なし");
  } else {
    text(whose);
    text("週ごとのラウンドの数（棒）と、1回目で正解した割合（線）。数は下の表にあります。");
  }
  text("</title>");
  // The axes: rounds on the left, the rate on the right, 0 to 100 %.
  for (int g = 0; g <= 4; ++g) {
    // SVG counts y downwards: 0% lies at 172 and 100% at 12, with a line each 40 units. The same
    // lines serve both scales.
    const int y = top + plot_height - g * plot_height / 4;
    text("<line class=\"grid\" x1=\"");
    number(left);
    text("\" y1=\"");
    number(y);
    text("\" x2=\"");
    number(left + weeks * step);
    text("\" y2=\"");
    number(y);
    text("\"/><text x=\"");
    number(left + weeks * step + 4);
    text("\" y=\"");
    number(y + 4);
    text("\">");
    number(g * 25);
    text("%</text><text x=\"");
    number(left - 4);
    text("\" y=\"");
    number(y + 4);
    text("\" text-anchor=\"end\">");
    // A quarter of the highest count, rounded: for 10 rounds the labels read 0, 3, 5, 8 and 10.
    number((most * g + 2) / 4);
    text("</text>");
  }
  for (int w = 0; w < weeks; ++w) {
    const week_tally& k = week[w];
    const std::int64_t h = std::int64_t{k.rounds} * plot_height / most;
    text("<rect class=\"bar\" x=\"");
    // A sixth of the week's width stays free on each side: with a step of 60 the bar starts 10 in
    // and is 40 wide, centred where the line has its point.
    number(left + w * step + step / 6);
    text("\" y=\"");
    number(top + plot_height - h);
    text("\" width=\"");
    number(step - step / 3);
    text("\" height=\"");
    number(h);
    text("\"/>");
    // Numbers over the bars only where the weeks are wide enough, up to 13 of them; for more, the
    // title gives the counts.
    if (whose.empty() && k.rounds > 0 && weeks <= 13) {
      text("<text x=\"");
      number(left + w * step + step / 2);
      text("\" y=\"");
      number(top + plot_height - h - 3);
      text("\" text-anchor=\"middle\">");
      number(k.rounds);
      text("</text>");
    }
    if (w % label_every == 0) {
      text("<text x=\"");
      number(left + w * step + step / 2);
      text("\" y=\"");
      number(top + plot_height + 16);
      text("\" text-anchor=\"middle\">");
      month_day(week_monday(w));
      text("</text>");
    }
  }
  text("<polyline class=\"rate\" points=\"");
  for (int w = 0; w < weeks; ++w) {
    const std::int32_t rate = percent_of(week[w].first_try, week[w].ended);
    // A week without ended problems gets no point, so the line runs straight from the week before
    // it to the one after.
    if (rate < 0) continue;
    number(left + w * step + step / 2);
    text(",");
    // For a rate of 85 this is 172 - 136 = 36, on the same scale as the grid lines.
    number(top + plot_height - rate * plot_height / 100);
    text(" ");
  }
  text("\"/>");
  text("<line class=\"axis\" x1=\"");
  number(left);
  text("\" y1=\"");
  number(top + plot_height);
  text("\" x2=\"");
  number(left + weeks * step);
  text("\" y2=\"");
  number(top + plot_height);
  text("\"/><text x=\"4\" y=\"");
  number(top + plot_height + 34);
  text("\">週のはじめの日（月曜日）</text></svg>\n");
}

// A pupil's first-try rate week by week, a small line in a row.
void pupil_spark(const week_tally (&weeks)[report_most_weeks], std::string_view label_id) {
  const int n = report.tally.weeks;
  const int step = std::max(2, std::min(20, 200 / n));
  const int width = n * step + 4;
  text("<svg role=\"img\" aria-labelledby=\"");
  text(label_id);
  text("\" viewBox=\"0 0 ");
  number(width);
  text(" 30\" width=\"");
  number(width);
  text("\" height=\"30\"><title id=\"");
  text(label_id);
  text("\">週ごとの1回目で正解した割合：");
  bool any = false;
  for (int w = 0; w < n; ++w) {
    if (weeks[w].ended == 0) continue;
    if (any) text("、");
    any = true;
    month_day(week_monday(w));
    text("の週 ");
    percent(weeks[w].first_try, weeks[w].ended);
  }
  if (!any) text("なし");
  text("</title><line class=\"grid\" x1=\"0\" y1=\"27\" x2=\"");
  number(width);
  text("\" y2=\"27\"/>");
  text("<polyline class=\"rate\" points=\"");
  for (int w = 0; w < n; ++w) {
    const std::int32_t rate = percent_of(weeks[w].first_try, weeks[w].ended);
    if (rate < 0) continue;
    number(2 + w * step + step / 2);
    text(",");
    // 24 units of height for the whole range: 0% at 27, on the grey line, 50% at 15 and 100% at 3,
    // which leaves room for the dots at both edges.
    number(27 - rate * 24 / 100);
    text(" ");
  }
  text("\"/>");
  // Drawn after the line, so the dots lie on top. They also show a pupil with a single week of
  // results, where a polyline of one point draws nothing.
  for (int w = 0; w < n; ++w) {
    const std::int32_t rate = percent_of(weeks[w].first_try, weeks[w].ended);
    if (rate < 0) continue;
    text("<circle class=\"dot\" r=\"1.8\" cx=\"");
    number(2 + w * step + step / 2);
    text("\" cy=\"");
    number(27 - rate * 24 / 100);
    text("\"/>");
  }
  text("</svg>");
}

// Working space for one pupil's weeks at a time. Call pupil_weeks before reading it, as it still
// holds the pupil before; it is static, so it takes no room on the stack.
week_tally pupil_week[report_most_weeks];

// The chart's numbers under the chart's key: a row a week.
void weeks_table(const week_tally* week) {
  text("<p class=\"note\"><span class=\"key bar\"></span>ラウンドの数（左の目盛り）　"
       "<span class=\"key rate\"></span>1回目で正解した割合（右の目盛り）</p>\n");
  text("<table class=\"weeks\">\n<thead><tr><th scope=\"col\">週（月曜日から）</th><th scope=\"col\">"
       "ラウンド</th><th scope=\"col\">新しい問題</th><th scope=\"col\">1回目で正解</th></tr>"
       "</thead>\n<tbody>\n");
  // Weeks without practice get a row too, unlike in the chart's title, so that the table shows the
  // gaps.
  for (int w = 0; w < report.tally.weeks; ++w) {
    const week_tally& k = week[w];
    text("<tr><th scope=\"row\">");
    date_words(week_monday(w));
    text("</th><td class=\"n\">");
    number(k.rounds);
    text("</td><td class=\"n\">");
    number(k.ended);
    text("</td><td class=\"n\">");
    // The rate is of the new problems in the column before, not of the rounds.
    percent(k.first_try, k.ended);
    text("</td></tr>\n");
  }
  text("</tbody>\n</table>\n");
}

void weeks_section() {
  text("<h2 id=\"weeks\">週ごとの進み具合</h2>\n<p class=\"note\">ラウンドは10問ずつの練習です"
       "（記録の上では、新しい問題10問か、30分より長く間があいたところで区切って数えます）。"
       "割合は、新しい問題のうち1回目で正解したものです。</p>\n");
  if (report.tally.weeks_left_out > 0) {
    text("<p class=\"note\">記録の期間が長いため、はじめの ");
    number(report.tally.weeks_left_out);
    text(" 週はこのグラフと表に入れていません（レベルとまちがいには入っています）。</p>\n");
  }
  weeks_chart(report.tally.week.data(), "wt", "クラスの");
  weeks_table(report.tally.week.data());
  text("<h3>一人ひとりの、週ごとの1回目で正解した割合</h3>\n"
       "<table class=\"spark\">\n<thead><tr><th scope=\"col\">なまえ</th><th scope=\"col\">"
       "週ごと（左が古い週）</th><th scope=\"col\">はじめの週</th><th scope=\"col\">さいごの週"
       "</th></tr></thead>\n<tbody>\n");
  // One buffer for all the rows: pupil_spark has written the label out before the next row
  // overwrites it.
  char label[24];
  for (std::int32_t i = 0; i < pupils_shown; ++i) {
    const std::int32_t index = pupil_order[i];
    const report_pupil& p = report.pupils[index];
    pupil_weeks(p, pupil_week);
    // The first and last weeks with an ended problem, which needn't be the first and last charted.
    // With one such week both cells show it; with none both stay -1 and the cells are left empty.
    int first = -1;
    int last = -1;
    for (int w = 0; w < report.tally.weeks; ++w) {
      if (pupil_week[w].ended == 0) continue;
      if (first < 0) first = w;
      last = w;
    }
    text("<tr><th scope=\"row\">");
    html_escaped(p.name);
    text("</th><td>");
    pupil_spark(pupil_week, label_id(label, "ws", i));
    text("</td><td class=\"n\">");
    if (first >= 0) percent(pupil_week[first].first_try, pupil_week[first].ended);
    text("</td><td class=\"n\">");
    if (last >= 0) percent(pupil_week[last].first_try, pupil_week[last].ended);
    text("</td></tr>\n");
  }
  text("</tbody>\n</table>\n");
}

// ---- The files and the lines not read ----

void file_name_html(std::string_view name) {
  // A file's name can hold any bytes, so report_file_name_text first writes those that aren't
  // plain text as \xHH, four characters for one byte. The buffer takes 256 such bytes, and a
  // longer name is cut. The result has no closing zero, hence the length from n; escaping for HTML
  // comes after.
  char shown[4 * 256 + 8];
  const int n = report_file_name_text(name, shown, static_cast<int>(sizeof shown));
  html_escaped(std::string_view(shown, static_cast<std::size_t>(n)));
}

std::string_view fault_words(report_fault fault) {
  // The counterpart of fault_english, which words the same faults for the host: a new fault needs
  // a line in both. A value not listed gives an empty cell.
  switch (fault) {
    case fault_fields: return "記録の行ではありません（途中で切れた行など）";
    case fault_date: return "日時が読めません";
    case fault_topic: return "知らない単元です";
    case fault_level: return "その単元にないレベルです";
    case fault_result: return "結果が読めません";
    case fault_seconds: return "秒が読めません（途中で切れた行）";
    case fault_problem: return "問題がその単元のものではありません";
    case fault_name: return "なまえに制御文字があるか、UTF-8 でないか、長すぎます";
    case fault_other_pupil: return "一人の記録の中に、別のなまえがあります";
    case fault_long: return "行が長すぎます";
    case fault_answers_full: return "答えの表がいっぱいのため、ここから後は入れていません";
    case fault_pupils_full: return "児童の表がいっぱいのため、入れていません";
    case fault_header: return "CSV の1行目に記録の列の名前がありません";
    case fault_unknown_kind: return "この版の知らない種類の行です";
  }
  return "";
}

void files_section() {
  text("<h2 id=\"files\">読んだファイル</h2>\n<table class=\"files\">\n<thead><tr>"
       "<th scope=\"col\">ファイル</th><th scope=\"col\">児童</th><th scope=\"col\">行</th>"
       "<th scope=\"col\">答え</th><th scope=\"col\">読めなかった行</th></tr></thead>\n<tbody>\n");
  // The total over the files. The notes below are limited for each file, so their number can't
  // stand in for it.
  std::int64_t faults = 0;
  for (std::int32_t f = 0; f < report.file_count; ++f) {
    const report_file& file = report.files[f];
    faults += file.faults;
    text("<tr><th scope=\"row\">");
    file_name_html(file.name);
    text("</th><td>");
    // Tested first, because a file that fails part of the way keeps what was read before; its
    // lines and answers are still shown in the cells that follow.
    if (file.failed) {
      text("読めませんでした");
    } else if (file.pupil != no_pupil && file.pupils == 1) {
      html_escaped(report.pupils[file.pupil].name);
    } else {
      number(file.pupils);
      text("人");
    }
    text("</td><td class=\"n\">");
    number(file.lines);
    text("</td><td class=\"n\">");
    number(file.answers);
    text("</td><td class=\"n\">");
    number(file.faults);
    text("</td></tr>\n");
  }
  text("</tbody>\n</table>\n");
  if (report.tally.duplicates > 0) {
    text("<p>二つのファイルに同じ答えがあったもの（一つにまとめました）：");
    number(report.tally.duplicates);
    text("</p>\n");
  }
  if (report.files_left_out > 0) {
    text("<p>ファイルの表がいっぱいのため、読まなかったファイル：");
    number(report.files_left_out);
    text("</p>\n");
  }
  text("<h3>読めなかった行</h3>\n");
  // Without notes the section ends here, before the heading row of a table that would have no
  // rows.
  if (report.note_count == 0) {
    text("<p>ありません。</p>\n");
    return;
  }
  text("<p class=\"note\">読めなかった行は数に入れず、残りで記録を作りました。一つのファイルに"
       "つき、はじめの ");
  number(notes_per_file);
  text(" 行まで示します（全部で ");
  number(faults);
  text(" 行）。</p>\n<table class=\"notes\">\n<thead><tr><th scope=\"col\">ファイル</th>"
       "<th scope=\"col\">行</th><th scope=\"col\">わけ</th></tr></thead>\n<tbody>\n");
  for (std::int32_t i = 0; i < report.note_count; ++i) {
    const report_note& note = report.notes[i];
    text("<tr><td>");
    file_name_html(report.files[note.file].name);
    text("</td><td class=\"n\">");
    if (note.line > 0) number(note.line);
    text("</td><td>");
    text(fault_words(static_cast<report_fault>(note.fault)));
    text("</td></tr>\n");
  }
  text("</tbody>\n</table>\n");
}

// ---- A pupil's page ----

// A level as a row of boxes, the reached ones filled; the numbers stand
// beside it.
void level_boxes(int level, int levels) {
  text("<svg aria-hidden=\"true\" viewBox=\"0 0 ");
  number(levels * 14);
  text(" 12\" width=\"");
  number(levels * 14);
  text("\" height=\"12\">");
  for (int l = 1; l <= levels; ++l) {
    text("<rect x=\"");
    // Each box takes 14 units, 11 of them its width: 5 levels make a drawing 70 wide with the last
    // box at 57.
    number((l - 1) * 14 + 1);
    text("\" y=\"1\" width=\"11\" height=\"10\" ");
    // Reached levels are filled and the others only outlined, so the difference also holds in
    // black and white.
    text(l <= level ? "class=\"bar\"" : "fill=\"none\" stroke=\"#555\"");
    text("/>");
  }
  text("</svg>");
}

void went_well(const report_pupil& p) {
  text("<h3>よくできたこと</h3>\n<ul>\n");
  bool any = false;
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    const pupil_topic& k = p.topics[topic];
    const int level = p.levels.topics[topic].level;
    if (k.level_at_start == 0) continue;
    // A rise is told before the top level, so a pupil who climbed to the top in this record gets
    // one sentence, not two. A level that fell or stood still below the top is passed over in
    // silence.
    if (level > k.level_at_start) {
      text("<li>");
      text(topic_title(topic));
      text("で、レベルが ");
      number(k.level_at_start);
      text(" から ");
      number(level);
      text(" に上がりました。</li>\n");
      any = true;
    } else if (level == topic_levels(topic) && k.ended > 0) {
      text("<li>");
      text(topic_title(topic));
      text("は、いちばん上のレベルです。</li>\n");
      any = true;
    }
    // At least 5 problems and 80% right, in whole numbers: 4 of 5 gives 40 >= 40 and counts, 7 of
    // 9 gives 70 >= 72 and doesn't. The minimum keeps one lucky answer from being praised.
    if (k.recent_ended >= 5 && k.recent_first_try * 10 >= k.recent_ended * 8) {
      text("<li>");
      text(topic_title(topic));
      text("は、この4週間の ");
      number(k.recent_ended);
      text(" 問のうち ");
      number(k.recent_first_try);
      text(" 問を1回目で正解しました。</li>\n");
      any = true;
    }
  }
  if (p.days_recent > 0) {
    text("<li>この4週間に ");
    number(p.days_recent);
    text(" 日、練習しました。</li>\n");
    any = true;
  }
  // Keeps the list from being empty when nothing above applied.
  if (!any) text("<li>練習を始めたところです。</li>\n");
  text("</ul>\n");
}

void work_on(const report_pupil& p) {
  text("<h3>これから練習するとよいこと</h3>\n");
  // work_topic and work_step are used only past this point, when there are misses for them to
  // name.
  if (p.work_count == 0) {
    text("<p>まちがいの記録はありません。</p>\n");
    return;
  }
  text("<p>");
  text(topic_title(p.work_topic));
  text("の「");
  text(step_words(p.work_topic, p.work_step));
  text("」で、まちがえることが多いようです（");
  number(p.work_count);
  text("回）。</p>\n");
  // Starts from the class's example of the step and prefers the pupil's own. A pupil keeps only
  // pupil_examples of them, and a new step pushes out the least missed, so this step's may be
  // gone.
  const report_example* example = &report.class_examples[p.work_topic][p.work_step];
  for (const report_example& e : p.examples) {
    if (e.misses > 0 && e.topic == p.work_topic && e.step == p.work_step) example = &e;
  }
  // The class may have none either, when the texts were too long to keep; the advice then stands
  // without an example.
  if (example->misses == 0) return;
  text("<p class=\"note\">");
  // The pointer tells whose example it is: if it still points into class_examples, none of the
  // pupil's own matched, and the label says that it comes from the class.
  text(example == &report.class_examples[p.work_topic][p.work_step] ? "クラスの例：" : "例：");
  text("</p>\n<div class=\"example\">");
  example_html(*example);
  text("</div>\n");
}

// The page of the pupil at `place` in the order of the names.
void pupil_page(std::int32_t place) {
  const report_pupil& p = report.pupils[pupil_order[place]];
  text("<section class=\"pupil\" id=\"");
  id("p", place);
  text("\" aria-labelledby=\"");
  id("ph", place);
  text("\">\n<h2 id=\"");
  id("ph", place);
  text("\">");
  html_escaped(p.name);
  text(" さんの算数の練習</h2>\n<p>");
  // The pupil's answers are entries[first] up to but not including entries[last], hence the last -
  // 1 below. This needs at least one answer, which order_pupils has made sure of.
  date_words(day_of(report.entries[p.first].time));
  text("から");
  date_words(day_of(report.entries[p.last - 1].time));
  text("までの記録です。ラウンド ");
  number(p.rounds);
  text("回、答え ");
  number(p.answers);
  text("。</p>\n<h3>いまのレベル</h3>\n<table class=\"mine\">\n<thead><tr><th scope=\"col\">単元"
       "</th><th scope=\"col\">レベル</th><th scope=\"col\">1回目で正解（この4週間）</th></tr>"
       "</thead>\n<tbody>\n");
  for (int t = 0; t < practice_topic_count; ++t) {
    const auto topic = static_cast<practice_topic>(t);
    const pupil_topic& k = p.topics[topic];
    text("<tr><th scope=\"row\">");
    text(topic_title(topic));
    text("</th><td class=\"nowrap\">");
    if (k.level_at_start == 0) {
      // Writes the rest of the row itself, the empty third cell included, because the continue
      // skips the code that would close it.
      text("まだ練習していません</td><td></td></tr>\n");
      continue;
    }
    level_boxes(p.levels.topics[topic].level, topic_levels(topic));
    text(" レベル ");
    number(p.levels.topics[topic].level);
    text("（");
    number(topic_levels(topic));
    text("レベルまで）</td><td>");
    if (k.recent_ended == 0) {
      text("この4週間は練習していません");
    } else {
      number(k.recent_ended);
      text("問のうち ");
      number(k.recent_first_try);
      text("問（");
      percent(k.recent_first_try, k.recent_ended);
      text("）");
    }
    text("</td></tr>\n");
  }
  text("</tbody>\n</table>\n");
  went_well(p);
  work_on(p);
  // Refills the shared buffer for this pupil; weeks_chart below would otherwise draw the weeks of
  // whoever was there before.
  pupil_weeks(p, pupil_week);
  text("<h3>週ごとの練習</h3>\n");
  char label[24];
  // The empty last argument makes it a pupil's chart, with its numbers in the title and over the
  // bars, as no weeks_table follows here.
  weeks_chart(pupil_week, label_id(label, "wp", place), "");
  text("<p class=\"note\"><span class=\"key bar\"></span>ラウンドの数（棒の上の数）　"
       "<span class=\"key rate\"></span>1回目で正解した割合（右の目盛り）</p>\n");
  text("</section>\n");
}

}  // namespace

void report_write() {
  // Must come first: order_pupils reads each pupil's count of answers, and the head reads the
  // first and last times.
  report_tally();
  order_pupils();
  head();
  text("<section class=\"sheet\" aria-labelledby=\"top\">\n<h1 id=\"top\">さんすう れんしゅうの記録"
       "</h1>\n<p>");
  span_words();
  text("・児童 ");
  number(pupils_shown);
  text("人・答え ");
  number(report.tally.answers);
  text("</p>\n");
  levels_section();
  text("</section>\n<section class=\"sheet\" aria-labelledby=\"misses\">\n");
  misses_section();
  text("</section>\n<section class=\"sheet\" aria-labelledby=\"weeks\">\n");
  weeks_section();
  text("</section>\n<section class=\"sheet\" aria-labelledby=\"files\">\n");
  files_section();
  text("</section>\n");
  // The same places as in the table of levels, so each link there finds its page.
  for (std::int32_t i = 0; i < pupils_shown; ++i) pupil_page(i);
  text("</main>\n</body>\n</html>\n");
  // Hands over what the HTML writer still holds; without it the end of the page could be missing.
  html_flush();
}

}  // namespace sansu
