// The figures of the worksheets and the class report in print: the
// problems, their workings and their answers as HTML.
#include <cstdint>
#include <string_view>

#include "practice/topics.h"
#include "whole/gcd.h"
#include "whole/lcm.h"
#include "worksheet/html.h"
#include "worksheet/sheet_parts.h"
#include "worksheet/worksheet.h"

namespace sansu {

namespace {

// An operand: its whole part in front of the bar when that is not zero;
// the fraction as numerator over denominator, the bar a border (a
// background would not print).
void operand_html(const figure_operand& x, bool whole_alone) {
  html_text("<span class=\"m\">");
  if (whole_alone || x.whole != 0) {
    html_text("<span class=\"w\">");
    html_number(x.whole);
    html_text("</span>");
  }
  if (!whole_alone) {
    html_text("<span class=\"f\"><span class=\"n\">");
    html_number(x.numerator);
    html_text("</span><span class=\"d\">");
    html_number(x.denominator);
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

// A figure with `operator_text` between a pair's operands ("＋", "－", or
// "と" for two fractions to bring over one denominator); its name for a
// screen reader reads the figure out.
void figure_with(const figure_numbers& figure, std::string_view operator_text,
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

bool whole_numbers(const practice_problem& problem) {
  return topic_table[problem.topic].form == form_whole;
}

}  // namespace

const std::string_view figure_styles =
    ".fig{display:inline-flex;align-items:center;white-space:nowrap;line-height:1.08}\n"
    ".m{display:inline-flex;align-items:center}\n"
    ".w{font-size:1.35em;margin-right:.06em}\n"
    ".f{display:inline-flex;flex-direction:column;text-align:center}\n"
    ".n{border-bottom:.07em solid #000;padding:0 .15em}\n"
    ".d{padding:0 .15em}\n"
    ".op{margin:0 .2em}\n";

void figure_html(const practice_problem& problem, const figure_numbers& figure) {
  const topic_sheet& sheet = topic_table[problem.topic].sheet;
  figure_with(figure, sheet.operator_text, sheet.operator_words);
}

void two_numbers_html(const practice_problem& problem) {
  html_number(problem.numbers[0]);
  html_text(" と ");
  html_number(problem.numbers[1]);
}

void work_out_sheet_problem(const practice_problem& problem, working& w, sheet_answer& answer) {
  work_out_problem(problem, w);
  answer.whole = whole_numbers(problem);
  answer.number = 0;
  if (answer.whole) {
    const std::int32_t a = problem.numbers[0];
    const std::int32_t b = problem.numbers[1];
    answer.number = worked_by(problem.topic, exercise_id_gcd) ? gcd(a, b) : lcm(a, b);
    return;
  }
  answer.figure = w.figures[static_cast<std::size_t>(w.count - 1)];
}

void sheet_answer_html(const practice_problem& problem, const sheet_answer& answer) {
  if (answer.whole) {
    html_number(answer.number);
  } else {
    figure_html(problem, answer.figure);
  }
}

void problem_figure_html(const practice_problem& problem) {
  if (whole_numbers(problem)) {
    two_numbers_html(problem);
    return;
  }
  working w;
  work_out_problem(problem, w);
  figure_html(problem, w.figures[0]);
}

void answer_figure_html(const practice_problem& problem, const practice_answer& answer) {
  if (whole_numbers(problem)) {
    html_number(answer.parts[0].whole);
    return;
  }
  const auto operand = [](const answer_number& n) {
    return figure_operand{n.whole, n.has_fraction ? n.denominator : 1, n.has_fraction ? n.numerator : 0};
  };
  figure_numbers figure{figure_fraction, operand(answer.parts[0]), {}};
  if (answer.count == 2) {
    figure = {figure_pair, operand(answer.parts[0]), operand(answer.parts[1])};
  } else if (!answer.parts[0].has_fraction) {
    figure.kind = figure_whole;
  }
  figure_with(figure, "と", "と");
}

void text_with_readings_html(std::string_view text) {
  // The pieces are cut by pointer and length: string_view's own substr
  // checks its bounds by throwing, which would bring in the C++ runtime.
  const auto piece = [&text](std::size_t from, std::size_t to) {
    return std::string_view(text.data() + from, to - from);
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t bar = text.find('|', open);
    const std::size_t close = text.find('}', bar);
    if (open == std::string_view::npos || bar == std::string_view::npos ||
        close == std::string_view::npos) {
      html_escaped(piece(at, text.size()));
      return;
    }
    html_escaped(piece(at, open));
    html_text("<ruby>");
    html_escaped(piece(open + 1, bar));
    html_text("<rt>");
    html_escaped(piece(bar + 1, close));
    html_text("</rt></ruby>");
    at = close + 1;
  }
}

}  // namespace sansu
