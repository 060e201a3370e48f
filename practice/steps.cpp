#include "practice/steps.h"

#include <cstdint>

#include "figures/figures.h"
#include "fractions/common_denominator.h"
#include "fractions/mixed.h"
#include "fractions/working.h"
#include "practice/answers.h"
#include "practice/exact.h"
#include "practice/line_text.h"
#include "practice/mistakes.h"
#include "practice/problems.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

// The lines name the numbers in full-width digits; a blank is "%s".
const step_info step_table[step_tag_count] = {
    {tag_lcm, "lcm", "最小公倍数",
     "%sと %sの 公倍数の うち、いちばん 小さい 数を さがそう。", step_numbers_denominators,
     "%sでも %sでも わりきれる、いちばん 小さい 数です。", step_numbers_denominators},
    {tag_common, "common", "通分", "まず 通分します。%sと %sの 最小公倍数は いくつ？",
     step_numbers_denominators,
     "%sと %sの 最小公倍数は %s。%s", step_numbers_common},
    {tag_borrow, "borrow", "くり下げ", "分子の %sから %sは ひけません。整数から １ くり下げよう。",
     step_numbers_borrow,
     "整数から １（＝%s）を くり下げて、分子に たします。", step_numbers_one_whole},
    {tag_add, "add", "たし算", "分母は %sの まま、分子どうし、整数どうしを たそう。",
     step_numbers_denominator, "分子は %sと %sを たします。分母は %sの ままです。",
     step_numbers_terms},
    {tag_subtract, "subtract", "ひき算", "分母は %sの まま、分子どうし、整数どうしを ひこう。",
     step_numbers_denominator, "分子は %sから %sを ひきます。分母は %sの ままです。",
     step_numbers_terms},
    {tag_carry, "carry", "くり上げ", "%sは １より 大きいので、整数に くり上げよう。",
     step_numbers_fraction, "%sは %s。%sを 整数の 部分に たします。",
     step_numbers_fraction_whole},
    {tag_reduce, "reduce", "約分", "%sと %sの 最大公約数は いくつ？ その 数で わろう。",
     step_numbers_reduce, "%sと %sの 最大公約数 %sで、分母と 分子を わります。",
     step_numbers_reduce},
    {tag_mixed, "mixed", "帯分数", "%sは １より 大きいので、帯分数に なおそう。",
     step_numbers_fraction, "%sを %sで わると %s あまり %s。帯分数に なおします。",
     step_numbers_mixed},
};

const note_info note_table[step_note_count] = {
    {note_none, "", "せいかい！", step_numbers_none},
    {note_larger_denominator, "larger-denominator", "正しいです。もっと 小さい 分母（%s）でも できます。",
     step_numbers_lcm},
    {note_larger_multiple, "larger-multiple", "正しいです。もっと 小さい 公倍数（%s）でも できます。",
     step_numbers_lcm},
    {note_smaller_divisor, "smaller-divisor",
     "正しいです。最大公約数の %sで わると、１回で できます。", step_numbers_divisor},
    {note_merged, "merged", "正しいです。式を まとめて 書けました。", step_numbers_none},
    {note_improper, "improper", "正しいです。仮分数に なおしても できます。", step_numbers_none},
    {note_mixed_first, "mixed-first", "正しいです。先に 帯分数に しても できます。",
     step_numbers_none},
    {note_other, "other", "正しいです。べつの やり方で できました。", step_numbers_none},
};

namespace {

// The words of a miss that names no mistake of the table: the step typed
// back as it stood, or something else.
constexpr const char* unchanged_line = "まだ 前の 式の ままです。";
constexpr const char* missed_line = "もう一度 やって みよう。";
// 通分 once the common denominator is chosen: the hint, and what the step
// does when the one chosen is not the least.
constexpr const char* common_chosen_hint = "分母を %sに そろえます。分母に かけた 数を、分子にも かけよう。";
constexpr const char* common_chosen_should = "分母を %sに そろえます。%s";

// ---- Values -------------------------------------------------------------

bool is_pair(const figure_numbers& f) {
  return f.kind == figure_pair || f.kind == figure_pair_one_whole;
}

exact value_of(const figure_operand& x) {
  return make(x.whole * x.denominator + x.numerator, x.denominator);
}

exact single_value(const figure_numbers& f) {
  return f.kind == figure_whole ? whole_of(f.first.whole) : value_of(f.first);
}

// The value of what a figure shows: a pair's sum or difference.
exact figure_value(const figure_numbers& f, bool subtract) {
  if (!is_pair(f)) return single_value(f);
  const exact x = value_of(f.first);
  const exact y = value_of(f.second);
  return subtract ? sansu::subtract(x, y) : add(x, y);
}

figure_operand operand_of(const answer_number& n) {
  if (!n.has_fraction) return {n.whole, 1, 0};
  return {n.whole, n.denominator, n.numerator};
}

bool same_operand(const figure_operand& x, const figure_operand& y) {
  return x.whole == y.whole && x.denominator == y.denominator && x.numerator == y.numerator;
}

// The same figure, as a pupil writes it: a whole number is its whole part
// alone, whatever denominator the working carries with it.
bool same_figure(const figure_numbers& x, const figure_numbers& y) {
  if (is_pair(x) != is_pair(y)) return false;
  if (is_pair(x)) return same_operand(x.first, y.first) && same_operand(x.second, y.second);
  const bool whole_x = x.kind == figure_whole;
  if (whole_x != (y.kind == figure_whole)) return false;
  return whole_x ? x.first.whole == y.first.whole : same_operand(x.first, y.first);
}

bool is_subtraction(const practice_problem& p) { return worked_by(p.topic, exercise_id_subtract); }

// How far a figure stands from the answer: a pair that needs 通分, then
// one that needs borrowing, then one ready to be added or subtracted; a
// single number by what it still needs, the carry and 約分.
int figure_rank(const practice_problem& p, const figure_numbers& f) {
  if (is_pair(f)) {
    if (f.first.denominator != f.second.denominator) return 5;
    if (worked_by(p.topic, exercise_id_common_denominator)) return 0;
    if (is_subtraction(p) && f.first.numerator < f.second.numerator) return 4;
    return 3;
  }
  if (f.kind == figure_whole || f.first.numerator == 0) return 0;
  int rank = 0;
  if (f.first.numerator >= f.first.denominator) ++rank;
  if (gcd64(f.first.numerator, f.first.denominator) > 1) ++rank;
  return rank;
}

// A single number reduced by a common divisor that is not the greatest:
// the same whole part, over a smaller denominator, as improper as before.
bool partly_reduced(const figure_numbers& f, const figure_numbers& t) {
  if (is_pair(f) || is_pair(t) || f.kind == figure_whole || t.kind == figure_whole) return false;
  const figure_operand& x = f.first;
  const figure_operand& y = t.first;
  return y.whole == x.whole && y.denominator < x.denominator &&
         (y.numerator >= y.denominator) == (x.numerator >= x.denominator);
}

// ---- The textbook's working from a figure ------------------------------

void add_rest(step_working& rest, step_tag tag, const figure_numbers& figure) {
  if (rest.count == step_capacity) return;
  rest.tags[static_cast<std::size_t>(rest.count)] = tag;
  rest.figures[static_cast<std::size_t>(rest.count)] = figure;
  ++rest.count;
}

// The figures of a working after its first `from`, as steps.
void add_working(practice_topic topic, const working& w, int from, step_working& rest) {
  for (int i = from; i < w.count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    add_rest(rest, tag_of(topic, w.steps[at]), w.figures[at]);
  }
}

std::int32_t narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

// A single number's carry and reduction, as the sum's working does them:
// the exercise's working of that number plus nothing, after its sum.
bool work_out_single(practice_topic topic, const figure_numbers& f, step_working& rest) {
  if (f.kind == figure_whole || f.first.numerator == 0) return true;
  const figure_operand& x = f.first;
  if (worked_by(topic, exercise_id_reduce) && x.whole == 0) {
    // A fraction alone: reduced first, as the reduction exercise does.
    const practice_problem alone = {topic_reduce, 1, {narrow(x.denominator), narrow(x.numerator), 0, 0, 0, 0}};
    working w;
    if (!work_out_problem(alone, w)) return false;
    add_working(topic, w, 1, rest);
    return true;
  }
  const std::int32_t entry[6] = {narrow(x.whole), narrow(x.denominator), narrow(x.numerator), 0,
                                 narrow(x.denominator), 0};
  working w;
  if (!work_out_mixed(entry, false, w)) return false;
  add_working(topic, w, 2, rest);  // after the problem and its sum, which is f
  return true;
}

// The pair over the common denominator `common` (a common multiple of both).
figure_numbers pair_over(const figure_numbers& f, std::int64_t common) {
  return {figure_pair,
          {0, common, common / f.first.denominator * f.first.numerator},
          {0, common, common / f.second.denominator * f.second.numerator}};
}

bool work_out_pair(const practice_problem& p, const step_path& path, step_working& rest) {
  const figure_numbers& f = path.figure;
  if (worked_by(p.topic, exercise_id_common_denominator)) {
    working w;
    const bool fits = work_out_common_denominator(narrow(f.first.denominator), narrow(f.first.numerator),
                                                  narrow(f.second.denominator), narrow(f.second.numerator), w);
    if (!fits) return false;
    if (w.count == 1) return true;  // over one denominator: the answer
    if (path.common == 0) {
      add_rest(rest, tag_lcm, {figure_whole, {w.figures[1].first.denominator, 1, 0}, {}});
    }
    if (path.common == 0 || path.common == w.figures[1].first.denominator) {
      add_working(p.topic, w, 1, rest);
    } else {
      const figure_numbers over = pair_over(f, path.common);
      if (!figure_fits(over, 0)) return false;
      add_rest(rest, tag_common, over);
    }
    return true;
  }
  const std::int32_t entry[6] = {narrow(f.first.whole),  narrow(f.first.denominator),
                                 narrow(f.first.numerator), narrow(f.second.whole),
                                 narrow(f.second.denominator), narrow(f.second.numerator)};
  working w;
  if (!work_out_mixed(entry, is_subtraction(p), w)) return false;
  add_working(p.topic, w, 1, rest);
  return true;
}

// ---- Mistakes at a step ---------------------------------------------------

// A problem of the figure's numbers, for the mistakes' rules and lines: a
// pair as a problem of the topic, a single number as that number plus
// nothing (or, in reduction, the fraction itself).
practice_problem problem_of(const practice_problem& p, const figure_numbers& f) {
  practice_problem sub = {p.topic, p.level, {0, 0, 0, 0, 0, 0}};
  const figure_operand& x = f.first;
  const figure_operand& y = f.second;
  if (worked_by(p.topic, exercise_id_common_denominator)) return p;
  if (is_pair(f)) {
    const std::int32_t n[6] = {narrow(x.whole), narrow(x.denominator), narrow(x.numerator),
                               narrow(y.whole), narrow(y.denominator), narrow(y.numerator)};
    for (int i = 0; i < 6; ++i) sub.numbers[i] = n[i];
    return sub;
  }
  if (worked_by(p.topic, exercise_id_reduce) && x.whole == 0) {
    sub.numbers[0] = narrow(x.denominator);
    sub.numbers[1] = narrow(x.numerator);
    return sub;
  }
  sub.topic = topic_add;
  const std::int32_t n[6] = {narrow(x.whole), narrow(x.denominator), narrow(x.numerator), 0,
                             narrow(x.denominator), 0};
  for (int i = 0; i < 6; ++i) sub.numbers[i] = n[i];
  return sub;
}

// The typed pair's fractions without their whole parts.
practice_answer fractions_alone(const practice_answer& typed) {
  practice_answer a = typed;
  for (answer_number& n : a.parts) {
    n.whole = 0;
    n.has_whole = false;
  }
  return a;
}

// 通分 in a sum or difference: with the whole parts as they stood, the
// fractions' slips as the common denominators' rules name them; the
// fractions right over one denominator, the whole parts left out.
practice_mistake common_mistake(const practice_problem& p, const figure_numbers& f,
                                const practice_answer& typed) {
  const practice_problem fractions = {topic_common, p.level,
                                      {narrow(f.first.denominator), narrow(f.first.numerator),
                                       narrow(f.second.denominator), narrow(f.second.numerator), 0, 0}};
  const practice_answer alone = fractions_alone(typed);
  const figure_numbers given = typed_figure(alone);
  const bool fractions_right =
      given.first.denominator == given.second.denominator &&
      equal(value_of(given.first), make(f.first.numerator, f.first.denominator)) &&
      equal(value_of(given.second), make(f.second.numerator, f.second.denominator));
  if (typed.parts[0].whole == f.first.whole && typed.parts[1].whole == f.second.whole) {
    return fractions_right ? mistake_none : find_mistake(fractions, alone);
  }
  const bool wholes_lost = typed.parts[0].whole == 0 && typed.parts[1].whole == 0;
  return fractions_right && wholes_lost ? mistake_wholes_left_out : mistake_none;
}

// Borrowing: the minuend as the slips leave it, the subtrahend as it stood.
practice_mistake borrow_mistake(const figure_numbers& f, const figure_numbers& t) {
  if (!same_operand(t.second, f.second)) return mistake_none;
  const figure_operand& x = f.first;
  const figure_operand& y = t.first;
  const std::int64_t d = x.denominator;
  if (y.denominator != d) return mistake_none;
  if (same_operand(y, x)) return mistake_no_borrow;
  if (y.whole == x.whole && y.numerator == x.numerator + d) return mistake_whole_not_lowered;
  if (y.whole == x.whole - 1 && y.numerator == x.numerator) return mistake_borrow_not_added;
  if (d != 10 && y.whole == x.whole - 1 && y.numerator == x.numerator + 10) {
    return mistake_borrowed_ten;
  }
  return mistake_none;
}

// 約分 of a number with a whole part: one term divided alone, or the whole
// part lost.
practice_mistake reduce_mistake(const figure_numbers& f, const figure_numbers& t) {
  const figure_operand& x = f.first;
  const figure_operand& y = t.first;
  if (t.kind == figure_whole) return mistake_none;
  if (y.whole == x.whole) {
    const std::int64_t g = gcd64(x.numerator, x.denominator);
    for (std::int64_t k = 2; k <= g; ++k) {
      if (g % k != 0) continue;
      if ((y.numerator * k == x.numerator && y.denominator == x.denominator) ||
          (y.numerator == x.numerator && y.denominator * k == x.denominator)) {
        return mistake_one_term_divided;
      }
    }
  }
  if (x.whole > 0 && y.whole == 0 && equal(value_of(y), make(x.numerator, x.denominator))) {
    return mistake_wholes_left_out;
  }
  return mistake_none;
}

// A false step's mistake, and the problem whose numbers its line names:
// the least common multiple of 通分's denominators; 通分 itself; 通分 in a
// sum or difference; else the figure the pupil stands at.
struct step_slip {
  practice_problem numbers;
  practice_mistake mistake;
};

step_slip step_mistake(const practice_problem& p, const step_path& path, step_tag next,
                       const practice_answer& typed) {
  const figure_numbers& f = path.figure;
  const figure_numbers t = typed_figure(typed);
  if (next == tag_lcm && t.kind == figure_whole) {
    const practice_problem pair = {topic_lcm, p.level,
                                   {narrow(f.first.denominator), narrow(f.second.denominator), 0, 0, 0, 0}};
    return {pair, find_mistake(pair, typed)};
  }
  if (worked_by(p.topic, exercise_id_common_denominator)) return {p, find_mistake(p, typed)};
  const practice_problem at = problem_of(p, f);
  if (is_pair(t)) {
    if (next == tag_common) return {at, common_mistake(p, f, typed)};
    if (next == tag_borrow) return {at, borrow_mistake(f, t)};
    return {at, mistake_none};
  }
  if (next == tag_reduce && !is_pair(f)) return {at, reduce_mistake(f, t)};
  return {at, find_mistake(at, typed)};
}

// The near reason a true number that is no step forward shows; 約分 first
// where the textbook reduces first.
near_reason form_reason(practice_topic topic, const figure_numbers& t) {
  const figure_operand& x = t.first;
  if (x.numerator == 0) return near_whole_number;
  if (worked_by(topic, exercise_id_reduce) && gcd64(x.numerator, x.denominator) > 1) return near_reduce;
  if (x.numerator >= x.denominator) return x.whole == 0 ? near_mixed_number : near_improper_part;
  return near_reduce;
}

// ---- Notes ---------------------------------------------------------------

bool any_whole(const figure_numbers& f) {
  return f.first.whole > 0 || (is_pair(f) && f.second.whole > 0);
}

bool improper_alone(const figure_operand& x) {
  return x.whole == 0 && x.numerator >= x.denominator;
}

// The note on a true step forward that is not the textbook's next one.
step_note note_for(const practice_problem& p, const step_path& path, const step_working& rest,
                   const figure_numbers& t) {
  const figure_numbers& f = path.figure;
  const step_tag next = rest.tags[0];
  if (next == tag_common && is_pair(t) && !worked_by(p.topic, exercise_id_common_denominator) &&
      t.first.denominator != rest.figures[0].first.denominator) {
    return note_larger_denominator;
  }
  if (worked_by(p.topic, exercise_id_common_denominator) && is_pair(t)) {
    const std::int64_t least = lcm(narrow(f.first.denominator), narrow(f.second.denominator));
    if (t.first.denominator != least) return note_larger_denominator;
  }
  if (next == tag_reduce && !is_pair(t) && t.kind != figure_whole && t.first.whole == f.first.whole &&
      gcd64(t.first.numerator, t.first.denominator) > 1) {
    return note_smaller_divisor;
  }
  if (worked_by(p.topic, exercise_id_reduce) && f.first.whole == 0 && t.first.whole > 0 &&
      t.kind != figure_whole && gcd64(t.first.numerator, t.first.denominator) > 1) {
    return note_mixed_first;
  }
  for (int i = 1; i < rest.count; ++i) {
    if (same_figure(t, rest.figures[static_cast<std::size_t>(i)])) return note_merged;
  }
  if (any_whole(f) && (improper_alone(t.first) || (is_pair(t) && improper_alone(t.second)))) {
    return note_improper;
  }
  if (figure_rank(p, t) < figure_rank(p, rest.figures[0])) return note_merged;
  return note_other;
}

// ---- The lines' numbers ------------------------------------------------------

// The numbers of the figure the pupil stands at, for the lines.
struct step_facts {
  std::int64_t B1, C1, B2, C2;  // a pair's denominators and numerators
  std::int64_t common;          // the common denominator: the chosen one, else the least
  std::int64_t least;           // the least common multiple of the denominators
  std::int64_t d, c;            // a single number's fraction part
};

step_facts facts_of(const step_path& path) {
  const figure_numbers& f = path.figure;
  step_facts s{};
  s.B1 = f.first.denominator;
  s.C1 = f.first.numerator;
  s.d = f.first.denominator;
  s.c = f.first.numerator;
  if (is_pair(f)) {
    s.B2 = f.second.denominator;
    s.C2 = f.second.numerator;
    s.least = lcm(narrow(s.B1), narrow(s.B2));
    s.common = path.common > 0 ? path.common : s.least;
  }
  return s;
}

// What 通分 multiplies by: 「分母にも 分子にも、２と ３を かけます。」, or
// where one fraction stays as it is, 「２／３の 分母にも 分子にも、２を
// かけます。」.
void add_multipliers(line_writer& w, const step_facts& s) {
  const std::int64_t first = s.common / s.B1;
  const std::int64_t second = s.common / s.B2;
  if (first > 1 && second > 1) {
    add_text(w, "分母にも 分子にも、");
    add_wide(w, first);
    add_text(w, "と ");
    add_wide(w, second);
  } else {
    const bool raise_first = first > 1;
    add_fraction(w, raise_first ? s.C1 : s.C2, raise_first ? s.B1 : s.B2);
    add_text(w, "の 分母にも 分子にも、");
    add_wide(w, raise_first ? first : second);
  }
  add_text(w, "を かけます。");
}

void add_blank(line_writer& w, step_numbers numbers, int blank, const step_facts& s) {
  switch (numbers) {
    case step_numbers_none: return;
    case step_numbers_denominators: add_wide(w, blank == 0 ? s.B1 : s.B2); return;
    case step_numbers_common:
      if (blank == 0) add_wide(w, s.B1);
      if (blank == 1) add_wide(w, s.B2);
      if (blank == 2) add_wide(w, s.common);
      if (blank == 3) add_multipliers(w, s);
      return;
    case step_numbers_chosen_common:
      if (blank == 0) add_wide(w, s.common);
      if (blank == 1) add_multipliers(w, s);
      return;
    case step_numbers_lcm: add_wide(w, s.least); return;
    case step_numbers_chosen: add_wide(w, s.common); return;
    case step_numbers_borrow: add_wide(w, blank == 0 ? s.C1 : s.C2); return;
    case step_numbers_one_whole: add_fraction(w, s.B1, s.B1); return;
    case step_numbers_denominator: add_wide(w, s.B1); return;
    case step_numbers_terms: add_wide(w, blank == 0 ? s.C1 : blank == 1 ? s.C2 : s.B1); return;
    case step_numbers_fraction: add_fraction(w, s.c, s.d); return;
    case step_numbers_fraction_whole:
      if (blank == 0) {
        add_fraction(w, s.c, s.d);
      } else if (blank == 1) {
        add_wide(w, s.c / s.d);
        if (s.c % s.d != 0) {
          add_text(w, "と ");
          add_fraction(w, s.c % s.d, s.d);
        }
      } else {
        add_wide(w, s.c / s.d);
      }
      return;
    case step_numbers_reduce: {
      const std::int64_t values[] = {s.d, s.c, gcd64(s.c, s.d)};
      if (blank < 3) add_wide(w, values[blank]);
      return;
    }
    case step_numbers_mixed: {
      const std::int64_t values[] = {s.c, s.d, s.c / s.d, s.c % s.d};
      if (blank < 4) add_wide(w, values[blank]);
      return;
    }
    case step_numbers_divisor: add_wide(w, gcd64(s.c, s.d)); return;
  }
}

void fill_step_line(const char* line, step_numbers numbers, const step_path& path,
                    char (&out)[line_capacity]) {
  const step_facts s = facts_of(path);
  line_writer w = start_line(line, out);
  for (int blank = 0; write_to_blank(w); ++blank) add_blank(w, numbers, blank, s);
}

step_verdict wrong_step(step_tag tag, const step_path& path, practice_mistake mistake,
                        near_reason reason) {
  return {step_wrong, tag, note_none, mistake, reason, path, false};
}

}  // namespace

step_tag tag_of(practice_topic topic, working_step step) {
  switch (step) {
    case step_common_denominator: return tag_common;
    case step_borrow: return tag_borrow;
    case step_sum: return worked_by(topic, exercise_id_subtract) ? tag_subtract : tag_add;
    case step_carry: return worked_by(topic, exercise_id_reduce) ? tag_mixed : tag_carry;
    case step_reduce:
    case step_whole: return tag_reduce;
    case step_problem: break;
  }
  return tag_reduce;
}

bool tag_from_word(const char* word, int length, step_tag& tag) {
  for (const step_info& info : step_table) {
    int i = 0;
    while (i < length && info.word[i] != '\0' && info.word[i] == word[i]) ++i;
    if (i == length && info.word[i] == '\0') {
      tag = info.tag;
      return true;
    }
  }
  return false;
}

bool topic_has_steps(practice_topic topic) {
  switch (topic_table[topic].exercise) {
    case exercise_id_primes:
    case exercise_id_lcm:
    case exercise_id_gcd: return false;
    case exercise_id_reduce:
    case exercise_id_common_denominator:
    case exercise_id_add:
    case exercise_id_subtract: return true;
  }
  return false;
}

bool work_out_steps(const practice_problem& problem, step_working& steps) {
  steps = {};
  if (!topic_has_steps(problem.topic)) return true;
  working w;
  if (!work_out_problem(problem, w)) return false;
  steps.problem = w.figures[0];
  const step_path start = {steps.problem, 0};
  return work_out_rest(problem, start, steps);
}

void path_after(const step_working& steps, int shown, step_path& path) {
  path = {steps.problem, 0};
  for (int i = 0; i < shown && i < steps.count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (steps.tags[at] == tag_lcm) {
      path.common = static_cast<std::int32_t>(steps.figures[at].first.whole);
    } else {
      path.figure = steps.figures[at];
    }
  }
}

bool work_out_rest(const practice_problem& problem, const step_path& path, step_working& rest) {
  rest = {};
  rest.problem = path.figure;
  if (is_pair(path.figure)) return work_out_pair(problem, path, rest);
  return work_out_single(problem.topic, path.figure, rest);
}

bool step_shape_fits(practice_topic topic, step_tag next, const practice_answer& typed) {
  const bool pair = typed.count == 2 && typed.parts[0].has_fraction && typed.parts[1].has_fraction;
  switch (next) {
    case tag_lcm: return typed.count == 1 && !typed.parts[0].has_fraction;
    case tag_common:
    case tag_borrow: return pair || (typed.count == 1 && !worked_by(topic, exercise_id_common_denominator));
    case tag_add:
    case tag_subtract:
    case tag_carry:
    case tag_reduce:
    case tag_mixed: return typed.count == 1;
  }
  return false;
}

figure_numbers typed_figure(const practice_answer& typed) {
  if (typed.count == 2) {
    return {figure_pair, operand_of(typed.parts[0]), operand_of(typed.parts[1])};
  }
  const answer_number& n = typed.parts[0];
  if (!n.has_fraction) return {figure_whole, {n.whole, 1, 0}, {}};
  return {figure_fraction, operand_of(n), {}};
}

step_verdict check_step(const practice_problem& p, const step_path& path, const practice_answer& typed) {
  step_working rest;
  if (!work_out_rest(p, path, rest) || rest.count == 0) {
    return wrong_step(tag_reduce, path, mistake_none, near_none);
  }
  const step_tag next = rest.tags[0];
  const figure_numbers& f = path.figure;
  const figure_numbers t = typed_figure(typed);

  // The least common multiple of 通分's denominators.
  if (next == tag_lcm && t.kind == figure_whole) {
    const std::int64_t m = t.first.whole;
    const std::int64_t least = rest.figures[0].first.whole;
    if (m >= 1 && m % f.first.denominator == 0 && m % f.second.denominator == 0) {
      step_path after = path;
      after.common = static_cast<std::int32_t>(m);
      step_working from;
      if (!work_out_rest(p, after, from)) return {step_unfit, next, note_none, mistake_none, near_none, path, false};
      if (m == least) return {step_right, next, note_none, mistake_none, near_none, after, false};
      return {step_other, next, note_larger_multiple, mistake_none, near_none, after, false};
    }
    return wrong_step(next, path, step_mistake(p, path, next, typed).mistake, near_none);
  }

  // True: each number of a pair as it stood, a single number of the value.
  const bool subtract = is_subtraction(p);
  bool true_step = false;
  if (is_pair(t)) {
    true_step = is_pair(f) && equal(value_of(t.first), value_of(f.first)) &&
                equal(value_of(t.second), value_of(f.second));
  } else {
    true_step = equal(single_value(t), figure_value(f, subtract));
  }
  if (!true_step) return wrong_step(next, path, step_mistake(p, path, next, typed).mistake, near_none);

  const figure_numbers& textbook = rest.figures[0];
  step_path after = path;
  after.figure = t;
  if (!is_pair(t) && t.kind != figure_whole && t.first.numerator == 0) {
    return wrong_step(next, path, mistake_none, near_whole_number);
  }
  // In 通分 the pair is over a common denominator, the one chosen or another.
  if (worked_by(p.topic, exercise_id_common_denominator) && is_pair(t)) after.common = static_cast<std::int32_t>(t.first.denominator);
  const bool right = same_figure(t, textbook);
  if (!right && figure_rank(p, t) >= figure_rank(p, f) && !partly_reduced(f, t)) {
    // Nothing done: the step the textbook takes here is still to come.
    if (!is_pair(t)) return wrong_step(next, path, mistake_none, form_reason(p.topic, t));
    const practice_mistake m = next == tag_borrow ? mistake_no_borrow
                               : same_figure(t, f) ? mistake_unchanged
                                                   : step_mistake(p, path, next, typed).mistake;
    return wrong_step(next, path, m, near_none);
  }
  // The working from it must fit the screen; a number of a sum, a difference
  // or a reduction is drawn after a step's "＝".
  step_working from;
  const bool drawn_fits = worked_by(p.topic, exercise_id_common_denominator) || figure_fits(t, working_figure_col);
  if (!work_out_rest(p, after, from) || !drawn_fits) {
    return {step_unfit, next, note_none, mistake_none, near_none, path, false};
  }
  const bool finished = from.count == 0;
  if (right) return {step_right, next, note_none, mistake_none, near_none, after, finished};
  return {step_other, next, note_for(p, path, rest, t), mistake_none, near_none, after, finished};
}

step_path textbook_step(const step_working& rest, const step_path& path) {
  step_path after = path;
  if (rest.count == 0) return after;
  if (rest.tags[0] == tag_lcm) {
    after.common = static_cast<std::int32_t>(rest.figures[0].first.whole);
  } else {
    after.figure = rest.figures[0];
    if (is_pair(after.figure) && after.figure.first.denominator == after.figure.second.denominator) {
      after.common = static_cast<std::int32_t>(after.figure.first.denominator);
    }
  }
  return after;
}

void step_verdict_line(const practice_problem& problem, const step_path& path,
                       const practice_answer& typed, const step_verdict& verdict,
                       char (&line)[line_capacity]) {
  switch (verdict.kind) {
    case step_right:
    case step_other: {
      const note_info& info = note_table[verdict.note];
      fill_step_line(info.line, info.numbers, path, line);
      return;
    }
    case step_wrong: {
      const practice_problem numbers = step_mistake(problem, path, verdict.tag, typed).numbers;
      if (verdict.reason != near_none) {
        const near_info& info = near_reasons[verdict.reason];
        fill_line(info.line, info.numbers, numbers, typed, line);
      } else if (verdict.mistake == mistake_unchanged) {
        fill_step_line(unchanged_line, step_numbers_none, path, line);
      } else if (verdict.mistake == mistake_none) {
        fill_step_line(missed_line, step_numbers_none, path, line);
      } else {
        const mistake_info& info = mistakes[verdict.mistake];
        fill_line(info.line, info.numbers, numbers, typed, line);
      }
      return;
    }
    case step_unfit: break;
  }
  line[0] = '\0';
}

void step_should_line(const step_path& path, step_tag tag, char (&line)[line_capacity]) {
  const step_facts s = facts_of(path);
  if (tag == tag_common && s.common != s.least) {
    fill_step_line(common_chosen_should, step_numbers_chosen_common, path, line);
    return;
  }
  const step_info& info = step_table[tag];
  fill_step_line(info.should, info.should_numbers, path, line);
}

void step_hint_line(const practice_problem& problem, const step_path& path, step_tag tag,
                    char (&line)[line_capacity]) {
  const step_info& info = step_table[tag];
  if (tag == tag_common && worked_by(problem.topic, exercise_id_common_denominator) && path.common > 0) {
    fill_step_line(common_chosen_hint, step_numbers_chosen, path, line);
    return;
  }
  fill_step_line(info.hint, info.hint_numbers, path, line);
}

const char* step_verdict_word(const step_verdict& verdict) {
  switch (verdict.kind) {
    case step_right:
    case step_unfit: return "";
    case step_other: return note_table[verdict.note].word;
    case step_wrong:
      if (verdict.reason != near_none) return near_reasons[verdict.reason].word;
      return mistakes[verdict.mistake].word;
  }
  return "";
}

}  // namespace sansu
