/*
 * Turns a typed line into numbers, judges them against a practice problem and supplies the words
 * and the model answer. The parsers split the line into whole numbers and fractions and group
 * these into at most two parts. check_answer first tests the answer's shape, then compares exact
 * fractions, so a right value in another form comes out as near and not as wrong. Its verdict can
 * pass through last_try_verdict and is put into words by verdict_line and verdict_word, with texts
 * from the tables of reasons and mistakes. Nothing is kept between calls.
 */
#include "practice/answers.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "fractions/mixed.h"
#include "fractions/working.h"
#include "practice/exact.h"
#include "practice/mistakes.h"
#include "practice/problems.h"
#include "whole/gcd.h"
#include "whole/lcm.h"

namespace sansu {

namespace {

// --- reading the line ------------------------------------------------------

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

void skip_spaces(std::string_view line, std::size_t& at) {
  while (at < line.size() && is_space(line[at])) ++at;
}

// Digits at `at`, at most answer_digits of them; false when there are none
// or too many.
bool read_digits(std::string_view line, std::size_t& at, std::int32_t& value) {
  // Counts typed digits, leading zeros included, and stops before one too many is multiplied in,
  // which bounds the value.
  std::int32_t digits = 0;
  value = 0;
  while (at < line.size() && is_digit(line[at])) {
    if (++digits > answer_digits) return false;
    value = value * 10 + (line[at] - '0');
    ++at;
  }
  return digits > 0;
}

// One number or fraction of the line.
struct typed_term {
  // For a whole number, top holds it and bottom is 1.
  std::int32_t top;
  std::int32_t bottom;
  bool fraction;
};

// The numerator 0 over 1 lets value_of treat a whole number like any other: 5 becomes (5 * 1 + 0)
// / 1.
answer_number whole_number(const typed_term& w) { return {w.top, 0, 1, true, false}; }
// has_whole keeps a typed 0 apart from no whole part at all: "0 1/2" and "1/2" are equal in value,
// but check_reduce and answer_text tell them apart.
answer_number fraction(std::int32_t whole, bool has_whole, const typed_term& f) {
  return {whole, f.top, f.bottom, has_whole, true};
}

exact value_of(const answer_number& n) {
  // Widened to 64 bits before multiplying, as the product of two typed numbers may pass 32 bits.
  // For 2 3/4 this makes (2 * 4 + 3) / 4 = 11/4.
  return make(std::int64_t{n.whole} * n.denominator + n.numerator, n.denominator);
}

// The form a right answer takes: a whole number alone; below 1 a fraction
// in lowest terms (a whole part of 0 in front allowed); above 1 a whole
// part and a proper fraction in lowest terms, or, where the teacher allows
// it, an improper fraction in lowest terms.
bool in_asked_form(const answer_number& n, exact value, bool improper_allowed) {
  // A whole value must be typed as one: for 3, neither "6/2" nor "2 2/2" is in the asked form.
  if (value.den == 1) return !n.has_fraction && n.whole == value.num;
  // The value is in lowest terms, so an equal denominator shows that the typed fraction is reduced
  // too.
  if (!n.has_fraction || n.denominator != value.den) return false;
  if (improper_allowed && n.whole == 0 && n.numerator == value.num) return true;
  // For 11/4 the remainder 3 and the quotient 2 ask for 2 3/4. Below 1 the quotient is 0, which
  // matches both a missing whole part and a typed 0.
  return n.numerator == value.num % value.den && n.whole == value.num / value.den;
}

// Why an answer of the right value is not in the asked form. Reducing is
// the reason the reduce topic gives first; every other topic asks for the
// mixed number first, as its working carries before it reduces.
near_reason near_form(practice_topic topic, const answer_number& n) {
  // Tested first, since a numerator of 0, as in "3 0/5", would otherwise count as reducible.
  if (n.has_fraction && n.numerator == 0) return near_whole_number;
  const bool improper = n.has_fraction && n.numerator >= n.denominator;
  const bool reducible = n.has_fraction && gcd64(n.numerator, n.denominator) > 1;
  // 10/4 is both reducible and improper, so the order decides: the reduce topic answers
  // near_reduce, the others near_mixed_number. With a whole part, as in "1 6/4", the others answer
  // near_improper_part.
  if (worked_by(topic, exercise_id_reduce) && reducible) return near_reduce;
  if (improper) return n.whole == 0 ? near_mixed_number : near_improper_part;
  return near_reduce;
}

answer_verdict right() { return {verdict_right, near_none, mistake_none, false, step_problem}; }
answer_verdict near(near_reason reason) {
  return {verdict_near, reason, mistake_none, false, step_problem};
}
answer_verdict wrong(practice_mistake mistake) {
  // The mistake's table row names the step it belongs to; step_problem there means that no step is
  // marked.
  const working_step step = mistakes[mistake].step;
  return {verdict_wrong, near_none, mistake, step != step_problem, step};
}

// The verdict on an answer of the right value.
answer_verdict right_value(const practice_problem& p, const answer_number& n, exact value,
                           answer_rules allowed) {
  // The teacher's setting counts only at levels with like denominators; elsewhere an improper
  // fraction stays near.
  const bool improper_allowed =
      allowed.improper_allowed && level_has_like_denominators(p.topic, p.level);
  return in_asked_form(n, value, improper_allowed) ? right() : near(near_form(p.topic, n));
}

// --- the topics --------------------------------------------------------------

answer_verdict check_multiple_or_divisor(bool divisor, const practice_problem& p,
                                         const practice_answer& a) {
  const std::int32_t x = p.numbers[0];
  const std::int32_t y = p.numbers[1];
  // Only the whole part is compared, so a fraction behind it would go unnoticed here; check_answer
  // tests the shape before it calls this.
  if (a.parts[0].whole == (divisor ? gcd(x, y) : lcm(x, y))) return right();
  return wrong(find_mistake(p, a));
}

answer_verdict check_reduce(const practice_problem& p, const practice_answer& a,
                            answer_rules allowed) {
  const answer_number& n = a.parts[0];
  const exact value = make(p.numbers[1], p.numbers[0]);
  // The problem's own fraction has the right value, so this test must come before the comparison
  // of values, or copying 6/8 would be judged near. The denominator is stored first, the numerator
  // second.
  if (!n.has_whole && n.numerator == p.numbers[1] && n.denominator == p.numbers[0]) {
    return wrong(mistake_unchanged);
  }
  if (equal(value_of(n), value)) return right_value(p, n, value, allowed);
  answer_verdict verdict = wrong(find_mistake(p, a));
  // The whole part is lost where the working carries it out.
  if (verdict.mistake == mistake_wholes_left_out) verdict.step = step_carry;
  return verdict;
}

answer_verdict check_common(const practice_problem& p, const practice_answer& a) {
  const std::int64_t first_denominator = p.numbers[0];
  const std::int64_t second_denominator = p.numbers[2];
  const answer_number& x = a.parts[0];
  const answer_number& y = a.parts[1];
  const std::int64_t common = x.denominator;
  // Equal values are not enough: both fractions must share one denominator that is a multiple of
  // both given ones. For 1/4 and 1/6, "3/12 2/12" is right, "6/24 4/24" is near as 24 is not the
  // least, and "3/12 1/6" is wrong.
  const bool over_common = y.denominator == common && common % first_denominator == 0 &&
                           common % second_denominator == 0;
  if (over_common && equal(value_of(x), make(p.numbers[1], first_denominator)) &&
      equal(value_of(y), make(p.numbers[3], second_denominator))) {
    return common == lcm(p.numbers[0], p.numbers[2]) ? right() : near(near_smaller_denominator);
  }
  return wrong(find_mistake(p, a));
}

answer_verdict check_mixed(const practice_problem& p, const practice_answer& a,
                           answer_rules allowed) {
  const std::int64_t A1 = p.numbers[a1], B1 = p.numbers[b1], C1 = p.numbers[c1];
  const std::int64_t A2 = p.numbers[a2], B2 = p.numbers[b2], C2 = p.numbers[c2];
  // A numerator of 0 stands for a whole number, whose denominator is then left out of the sum.
  // Otherwise 1 1/2 becomes (1 * 2 + 1) / 2 = 3/2.
  const exact x = C1 == 0 ? whole_of(A1) : make(A1 * B1 + C1, B1);
  const exact y = C2 == 0 ? whole_of(A2) : make(A2 * B2 + C2, B2);
  const exact value = worked_by(p.topic, exercise_id_subtract) ? subtract(x, y) : add(x, y);
  const answer_number& n = a.parts[0];
  if (equal(value_of(n), value)) return right_value(p, n, value, allowed);
  return wrong(find_mistake(p, a));
}

// Gives the asked form of a value: 13/6 becomes 2 1/6, while 5/6 gets no whole part, so that
// answer_text does not write a 0 in front.
answer_number number_of(exact value) {
  if (value.den == 1) {
    return {static_cast<std::int32_t>(value.num), 0, 1, true, false};
  }
  const std::int64_t whole = value.num / value.den;
  return {static_cast<std::int32_t>(whole), static_cast<std::int32_t>(value.num % value.den),
          static_cast<std::int32_t>(value.den), whole > 0, true};
}

// Appends the decimal digits of a value of at most answer_digits digits
// (of a longer one, never made, its first answer_digits).
void append_number(char* text, int& at, std::int32_t value) {
  // Twelve characters hold any 32-bit number with its sign, so to_chars cannot run out of room. It
  // writes no closing zero, hence the end pointer.
  char digits[12];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* p = digits; p < end && p < digits + answer_digits; ++p) text[at++] = *p;
}

}  // namespace

namespace {

// The numbers and fractions of a line, at most `most` of them; false when
// the line holds anything else or more.
bool read_terms(std::string_view line, typed_term* terms, int most, int& count) {
  // A blank line gives true with a count of 0, so the callers have to refuse that themselves.
  count = 0;
  std::size_t at = 0;
  skip_spaces(line, at);
  while (at < line.size()) {
    // Tested before the next term is written, which keeps the count within the caller's array.
    if (count == most) return false;
    typed_term& t = terms[count++];
    if (!read_digits(line, at, t.top)) return false;
    skip_spaces(line, at);
    // Spaces are skipped on both sides of the slash, so "3 / 4" is one fraction. A second slash,
    // as in "1/2/3", fails at the next read_digits.
    t.fraction = at < line.size() && line[at] == '/';
    t.bottom = 1;
    if (t.fraction) {
      ++at;
      skip_spaces(line, at);
      // A denominator of 0 is refused here because the checks later build fractions on it and take
      // remainders by it.
      if (!read_digits(line, at, t.bottom) || t.bottom == 0) return false;
      skip_spaces(line, at);
    }
  }
  return true;
}

// A number from the terms at `at`: a whole number, a fraction, or a whole
// number and a fraction; false when none starts there.
bool take_number(const typed_term* terms, int count, int& at, bool whole_alone, answer_number& n) {
  if (at == count) return false;
  if (terms[at].fraction) {
    n = fraction(0, false, terms[at++]);
    return true;
  }
  // A whole number is joined to the fraction behind it whenever there is one, so "1/2 3 1/4" gives
  // 1/2 and then 3 1/4.
  if (at + 1 < count && terms[at + 1].fraction) {
    n = fraction(terms[at].top, true, terms[at + 1]);
    at += 2;
    return true;
  }
  if (!whole_alone) return false;
  n = whole_number(terms[at++]);
  return true;
}

}  // namespace

bool parse_answer(std::string_view line, practice_answer& answer) {
  typed_term tokens[3];
  int count = 0;
  if (!read_terms(line, tokens, 3, count)) return false;
  answer = {};
  if (count == 1) {
    answer.count = 1;
    answer.parts[0] = tokens[0].fraction ? fraction(0, false, tokens[0]) : whole_number(tokens[0]);
    return true;
  }
  // Two terms are one mixed number when only the second is a fraction, and two answers when both
  // are. "1 2" and "1/2 3" fit neither and are refused.
  if (count == 2 && !tokens[0].fraction && tokens[1].fraction) {
    answer.count = 1;
    answer.parts[0] = fraction(tokens[0].top, true, tokens[1]);
    return true;
  }
  if (count == 2 && tokens[0].fraction && tokens[1].fraction) {
    answer.count = 2;
    answer.parts[0] = fraction(0, false, tokens[0]);
    answer.parts[1] = fraction(0, false, tokens[1]);
    return true;
  }
  return false;
}

bool parse_step(std::string_view line, practice_answer& step) {
  // Four terms are the most a step can hold: two mixed numbers, such as "1 3/12 2 2/12".
  typed_term terms[4];
  int count = 0;
  if (!read_terms(line, terms, 4, count) || count == 0) return false;
  step = {};
  int at = 0;
  // One number, whole or not; or two, each with a fraction.
  if (!take_number(terms, count, at, true, step.parts[0])) return false;
  step.count = 1;
  if (at == count) return true;
  // A second number is taken only behind a first with a fraction, and must have one itself, so "3
  // 4" is refused.
  if (!step.parts[0].has_fraction || !take_number(terms, count, at, false, step.parts[1])) return false;
  step.count = 2;
  // Terms left over make the line bad: "1/2 1/3 1/4" stops after two of three.
  return at == count;
}

bool answer_fits_topic(practice_topic topic, const practice_answer& answer) {
  switch (topic_table[topic].form) {
    case form_whole: return answer.count == 1 && !answer.parts[0].has_fraction;
    case form_number: return answer.count == 1;
    case form_two_fractions: return answer.count == 2;
  }
  return false;
}

answer_verdict check_answer(const practice_problem& problem, const practice_answer& answer,
                            answer_rules allowed) {
  // The checks below read the parts their topic needs without looking at the count, so an answer
  // of another shape ends here, as wrong with no mistake named.
  if (!answer_fits_topic(problem.topic, answer)) return wrong(mistake_none);
  switch (problem.topic) {
    case topic_lcm: return check_multiple_or_divisor(false, problem, answer);
    case topic_gcd: return check_multiple_or_divisor(true, problem, answer);
    case topic_reduce: return check_reduce(problem, answer, allowed);
    case topic_common: return check_common(problem, answer);
    case topic_add:
    case topic_subtract: return check_mixed(problem, answer, allowed);
  }
  return wrong(mistake_none);
}

answer_verdict last_try_verdict(const answer_verdict& near) {
  answer_verdict last = near;
  // The reason's table row gives the step to point at. It is marked only for a near verdict, and
  // only when that step is not step_problem.
  last.step = near_reasons[near.reason].step;
  last.marked = near.kind == verdict_near && last.step != step_problem;
  return last;
}

void verdict_line(const practice_problem& problem, const practice_answer& answer,
                  const answer_verdict& verdict, bool last_try, char (&line)[line_capacity]) {
  switch (verdict.kind) {
    case verdict_right: fill_line("せいかい！", numbers_none, problem, answer, line); return;
    case verdict_near: {
      const near_info& info = near_reasons[verdict.reason];
      // The last try matters to near verdicts alone, which have a second text and set of numbers
      // for it.
      if (last_try) {
        fill_line(info.last_line, info.last_numbers, problem, answer, line);
      } else {
        fill_line(info.line, info.numbers, problem, answer, line);
      }
      return;
    }
    case verdict_wrong: {
      const mistake_info& info = mistakes[verdict.mistake];
      fill_line(info.line, info.numbers, problem, answer, line);
      return;
    }
  }
  line[0] = '\0';
}

const char* verdict_word(const answer_verdict& verdict) {
  switch (verdict.kind) {
    case verdict_right: return "";
    case verdict_near: return near_reasons[verdict.reason].word;
    case verdict_wrong: return mistakes[verdict.mistake].word;
  }
  return "";
}

void right_answer(const practice_problem& p, practice_answer& answer) {
  answer = {};
  answer.count = 1;
  const exercise_id exercise = topic_table[p.topic].exercise;
  switch (exercise) {
    case exercise_id_primes: return;
    case exercise_id_lcm:
      answer.parts[0] = number_of(whole_of(lcm(p.numbers[0], p.numbers[1])));
      return;
    case exercise_id_gcd:
      answer.parts[0] = number_of(whole_of(gcd(p.numbers[0], p.numbers[1])));
      return;
    case exercise_id_reduce: answer.parts[0] = number_of(make(p.numbers[1], p.numbers[0])); return;
    case exercise_id_common_denominator: {
      // The fractions stay over the least common denominator and skip make and number_of, since
      // reducing would undo the answer. For 1/4 and 1/6, least is 12, and 12 / 4 * 1 and 12 / 6 *
      // 1 give 3/12 and 2/12. Dividing before multiplying is exact and keeps the numbers small.
      const std::int32_t least = lcm(p.numbers[0], p.numbers[2]);
      answer.count = 2;
      answer.parts[0] = {0, least / p.numbers[0] * p.numbers[1], least, false, true};
      answer.parts[1] = {0, least / p.numbers[2] * p.numbers[3], least, false, true};
      return;
    }
    case exercise_id_add:
    case exercise_id_subtract: {
      const std::int64_t A1 = p.numbers[a1], B1 = p.numbers[b1], C1 = p.numbers[c1];
      const std::int64_t A2 = p.numbers[a2], B2 = p.numbers[b2], C2 = p.numbers[c2];
      // Read as in check_mixed, so that the answer shown is the value the check accepts.
      const exact x = C1 == 0 ? whole_of(A1) : make(A1 * B1 + C1, B1);
      const exact y = C2 == 0 ? whole_of(A2) : make(A2 * B2 + C2, B2);
      answer.parts[0] = number_of(exercise == exercise_id_add ? add(x, y) : subtract(x, y));
      return;
    }
  }
}

void answer_text(const practice_answer& answer, char (&text)[answer_text_capacity]) {
  int at = 0;
  // The second bound keeps the loop within two parts whatever the count says. Numbers are written
  // as a pupil would type them, such as "2 1/6" or "3/12 2/12".
  for (int i = 0; i < answer.count && i < 2; ++i) {
    const answer_number& n = answer.parts[i];
    if (i > 0) text[at++] = ' ';
    if (n.has_whole) append_number(text, at, n.whole);
    if (n.has_whole && n.has_fraction) text[at++] = ' ';
    if (n.has_fraction) {
      append_number(text, at, n.numerator);
      text[at++] = '/';
      append_number(text, at, n.denominator);
    }
  }
  text[at] = '\0';
}

}  // namespace sansu
