#include "practice/answers.h"

#include <cstdint>
#include <string_view>

#include "fractions/mixed.h"
#include "fractions/working.h"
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
  std::int32_t top;
  std::int32_t bottom;
  bool fraction;
};

answer_number whole_number(const typed_term& w) { return {w.top, 0, 1, true, false}; }
answer_number fraction(std::int32_t whole, bool has_whole, const typed_term& f) {
  return {whole, f.top, f.bottom, has_whole, true};
}

// --- exact values ----------------------------------------------------------

std::int64_t gcd64(std::int64_t x, std::int64_t y) {
  if (x < 0) x = -x;
  if (y < 0) y = -y;
  while (y != 0) {
    const std::int64_t r = x % y;
    x = y;
    y = r;
  }
  return x;
}

// A fraction in lowest terms, denominator at least 1. The values met here
// are formed from numbers of at most six digits and denominators of a few
// hundred, far inside 64 bits.
struct exact {
  std::int64_t num;
  std::int64_t den;
};

exact make(std::int64_t num, std::int64_t den) {
  const std::int64_t g = gcd64(num, den);
  return g == 0 ? exact{0, 1} : exact{num / g, den / g};
}
exact add(exact x, exact y) { return make(x.num * y.den + y.num * x.den, x.den * y.den); }
exact subtract(exact x, exact y) { return make(x.num * y.den - y.num * x.den, x.den * y.den); }
exact whole_of(std::int64_t n) { return {n, 1}; }
bool equal(exact x, exact y) { return x.num == y.num && x.den == y.den; }

exact value_of(const answer_number& n) {
  return make(std::int64_t{n.whole} * n.denominator + n.numerator, n.denominator);
}

// The form a right answer takes: a whole number alone; below 1 a fraction
// in lowest terms (a whole part of 0 in front allowed); above 1 a whole
// part and a proper fraction in lowest terms.
bool in_asked_form(const answer_number& n, exact value) {
  if (value.den == 1) return !n.has_fraction && n.whole == value.num;
  if (!n.has_fraction || n.numerator != value.num % value.den || n.denominator != value.den) {
    return false;
  }
  return n.whole == value.num / value.den;
}

// Why an answer of the right value is not in the asked form. Reducing is
// the reason the reduce topic gives first; every other topic asks for the
// mixed number first, as its working carries before it reduces.
near_reason near_form(practice_topic topic, const answer_number& n) {
  const bool improper = n.has_fraction && n.numerator >= n.denominator;
  const bool reducible = n.has_fraction && gcd64(n.numerator, n.denominator) > 1;
  if (topic == topic_reduce && reducible) return near_reduce;
  if (improper) return near_mixed_number;
  return near_reduce;
}

answer_verdict right() { return {verdict_right, near_none, mistake_none, false, step_problem}; }
answer_verdict near(near_reason reason) {
  return {verdict_near, reason, mistake_none, false, step_problem};
}
answer_verdict wrong(practice_mistake mistake) {
  return {verdict_wrong, near_none, mistake, false, step_problem};
}
answer_verdict wrong_at(practice_mistake mistake, working_step step) {
  return {verdict_wrong, near_none, mistake, true, step};
}

// --- the topics --------------------------------------------------------------

answer_verdict check_multiple_or_divisor(bool divisor, const practice_problem& p,
                                         const answer_number& n) {
  const std::int32_t a = p.numbers[0];
  const std::int32_t b = p.numbers[1];
  const std::int32_t m = lcm(a, b);
  const std::int32_t g = gcd(a, b);
  const std::int32_t v = n.whole;
  if (divisor) {
    if (v == g) return right();
    if (v >= 1 && a % v == 0 && b % v == 0) return near(near_larger_divisor);
    if (v == m) return wrong(mistake_multiple_for_divisor);
  } else {
    if (v == m) return right();
    if (v >= 1 && v % a == 0 && v % b == 0) return near(near_smaller_multiple);
    if (v == g) return wrong(mistake_divisor_for_multiple);
  }
  return wrong(mistake_none);
}

answer_verdict check_reduce(const practice_problem& p, const answer_number& n) {
  const std::int64_t denominator = p.numbers[0];
  const std::int64_t numerator = p.numbers[1];
  const exact value = make(numerator, denominator);
  const exact given = value_of(n);
  if (equal(given, value)) {
    return in_asked_form(n, value) ? right() : near(near_form(topic_reduce, n));
  }
  // Only one of the terms divided by a common divisor.
  if (n.has_fraction && n.whole == 0) {
    for (std::int64_t k = 2; k <= denominator; ++k) {
      if (denominator % k != 0 || numerator % k != 0) continue;
      if ((n.numerator == numerator / k && n.denominator == denominator) ||
          (n.numerator == numerator && n.denominator == denominator / k)) {
        return wrong_at(mistake_one_term_divided, step_reduce);
      }
    }
  }
  // The fraction part of a mixed number without its whole part.
  if (value.num > value.den && equal(given, make(value.num % value.den, value.den))) {
    return wrong_at(mistake_wholes_left_out, step_carry);
  }
  return wrong(mistake_none);
}

answer_verdict check_common(const practice_problem& p, const practice_answer& a) {
  const std::int64_t first_denominator = p.numbers[0];
  const std::int64_t first_numerator = p.numbers[1];
  const std::int64_t second_denominator = p.numbers[2];
  const std::int64_t second_numerator = p.numbers[3];
  const answer_number& x = a.parts[0];
  const answer_number& y = a.parts[1];
  const std::int64_t least = lcm(p.numbers[0], p.numbers[2]);
  const std::int64_t common = x.denominator;
  if (y.denominator != common || common % first_denominator != 0 ||
      common % second_denominator != 0) {
    return wrong(mistake_none);
  }
  const bool first_right = x.numerator * first_denominator == first_numerator * common;
  const bool second_right = y.numerator * second_denominator == second_numerator * common;
  if (first_right && second_right) {
    return common == least ? right() : near(near_smaller_denominator);
  }
  // Over a common denominator, a numerator left as it was.
  const bool first_kept = x.numerator == first_numerator && common != first_denominator;
  const bool second_kept = y.numerator == second_numerator && common != second_denominator;
  if ((first_right || first_kept) && (second_right || second_kept)) {
    return wrong_at(mistake_not_raised, step_common_denominator);
  }
  return wrong(mistake_none);
}

// The value given is the fraction, alone or with the whole parts' sum or
// difference in front.
bool with_or_without_wholes(exact given, exact part, std::int64_t wholes) {
  if (part.num <= 0) return false;
  return equal(given, part) || (wholes > 0 && equal(given, add(part, whole_of(wholes))));
}

answer_verdict check_mixed(bool minus, const practice_problem& p, const answer_number& n) {
  const std::int64_t A1 = p.numbers[a1], B1 = p.numbers[b1], C1 = p.numbers[c1];
  const std::int64_t A2 = p.numbers[a2], B2 = p.numbers[b2], C2 = p.numbers[c2];
  const exact x = make(A1 * B1 + C1, B1);
  const exact y = make(A2 * B2 + C2, B2);
  const exact value = minus ? subtract(x, y) : add(x, y);
  const exact given = value_of(n);
  if (equal(given, value)) {
    return in_asked_form(n, value) ? right() : near(near_form(minus ? topic_subtract : topic_add, n));
  }

  const std::int64_t L = lcm(p.numbers[b1], p.numbers[b2]);
  const std::int64_t raised1 = C1 * (L / B1);
  const std::int64_t raised2 = C2 * (L / B2);
  const std::int64_t wholes = minus ? A1 - A2 : A1 + A2;
  const working_step common_step = B1 != B2 ? step_common_denominator : step_sum;

  if (minus && raised1 < raised2) {
    // The smaller numerator taken from the larger, nothing borrowed.
    if (equal(given, add(whole_of(wholes), make(raised2 - raised1, L)))) {
      return wrong_at(mistake_no_borrow, step_borrow);
    }
    // Borrowed, and the whole part left as it was.
    if (equal(given, add(value, whole_of(1)))) {
      return wrong_at(mistake_whole_not_lowered, step_borrow);
    }
  }
  if (!minus && raised1 + raised2 > L && equal(given, subtract(value, whole_of(1)))) {
    return wrong_at(mistake_carry_lost, step_carry);
  }

  // Numerators with numerators and denominators with denominators, with
  // the whole parts worked or left out.
  const std::int64_t across_top = minus ? (C1 > C2 ? C1 - C2 : C2 - C1) : C1 + C2;
  if (with_or_without_wholes(given, make(across_top, B1 + B2), wholes) ||
      (minus && B1 > B2 && C1 > C2 && with_or_without_wholes(given, make(C1 - C2, B1 - B2), wholes))) {
    return wrong_at(mistake_across, common_step);
  }

  // A common denominator under the numerators as they were.
  if (B1 != B2) {
    for (const std::int64_t under : {L, B1 * B2}) {
      if (with_or_without_wholes(given, make(across_top, under), wholes)) {
        return wrong_at(mistake_not_raised, step_common_denominator);
      }
    }
  }

  // The fraction part right, a whole part missing.
  if (A1 > 0 || A2 > 0) {
    const exact fraction_part = make(value.num % value.den, value.den);
    bool missing = value.num >= value.den && equal(given, fraction_part);
    if (minus) {
      missing = missing || (A2 > 0 && equal(given, add(value, whole_of(A2))));
    } else {
      missing = missing || (A1 > 0 && equal(given, subtract(value, whole_of(A1)))) ||
                (A2 > 0 && equal(given, subtract(value, whole_of(A2)))) ||
                equal(given, subtract(value, whole_of(A1 + A2)));
    }
    if (missing) return wrong_at(mistake_wholes_left_out, step_sum);
  }
  return wrong(mistake_none);
}

answer_number number_of(exact value) {
  if (value.den == 1) {
    return {static_cast<std::int32_t>(value.num), 0, 1, true, false};
  }
  const std::int64_t whole = value.num / value.den;
  return {static_cast<std::int32_t>(whole), static_cast<std::int32_t>(value.num % value.den),
          static_cast<std::int32_t>(value.den), whole > 0, true};
}

// --- texts ---------------------------------------------------------------

const char* const right_text = "せいかい！";
const char* const wrong_text = "ちがいます。";

const char* near_text(near_reason reason) {
  switch (reason) {
    case near_reduce: return "おしい！ 約分できます。";
    case near_mixed_number: return "おしい！ 帯分数に なおしましょう。";
    case near_smaller_denominator: return "おしい！ もっと 小さい 分母で 通分できます。";
    case near_smaller_multiple: return "おしい！ もっと 小さい 公倍数が あります。";
    case near_larger_divisor: return "おしい！ もっと 大きい 公約数が あります。";
    case near_none: break;
  }
  return wrong_text;
}

const char* mistake_text(const practice_problem& p, practice_mistake mistake) {
  const bool minus = p.topic == topic_subtract;
  const bool same = p.numbers[b1] == p.numbers[b2];
  switch (mistake) {
    case mistake_across:
      if (same) return minus ? "分母が 同じ ときは、分子だけを ひきます。" : "分母が 同じ ときは、分子だけを たします。";
      return minus ? "分母どうし、分子どうしを ひいては いけません。"
                   : "分母どうし、分子どうしを たしては いけません。";
    case mistake_not_raised: return "通分したら、分子にも 同じ 数を かけます。";
    case mistake_wholes_left_out: return "整数の 部分を わすれないように しましょう。";
    case mistake_carry_lost: return "くり上げた １を 整数の 部分に たしましょう。";
    case mistake_no_borrow: return "分子が ひけない ときは、整数から １ くり下げます。";
    case mistake_whole_not_lowered: return "くり下げたら、整数の 部分を １ へらします。";
    case mistake_divisor_for_multiple: return "それは 最大公約数です。公倍数を 考えましょう。";
    case mistake_multiple_for_divisor: return "それは 最小公倍数です。公約数を 考えましょう。";
    case mistake_one_term_divided: return "分母と 分子を 同じ 数で わります。";
    case mistake_none: break;
  }
  return wrong_text;
}

// Appends the decimal digits of a value of at most answer_digits digits.
void append_number(char* text, int& at, std::int32_t value) {
  char digits[answer_digits + 1];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < answer_digits);
  while (count > 0) text[at++] = digits[--count];
}

}  // namespace

bool parse_answer(std::string_view line, practice_answer& answer) {
  typed_term tokens[3];
  int count = 0;
  std::size_t at = 0;
  skip_spaces(line, at);
  while (at < line.size()) {
    if (count == 3) return false;
    typed_term& t = tokens[count++];
    if (!read_digits(line, at, t.top)) return false;
    skip_spaces(line, at);
    t.fraction = at < line.size() && line[at] == '/';
    t.bottom = 1;
    if (t.fraction) {
      ++at;
      skip_spaces(line, at);
      if (!read_digits(line, at, t.bottom) || t.bottom == 0) return false;
      skip_spaces(line, at);
    }
  }

  answer = {};
  if (count == 1) {
    answer.count = 1;
    answer.parts[0] = tokens[0].fraction ? fraction(0, false, tokens[0]) : whole_number(tokens[0]);
    return true;
  }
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

bool answer_fits_topic(practice_topic topic, const practice_answer& answer) {
  switch (topic) {
    case topic_lcm:
    case topic_gcd: return answer.count == 1 && !answer.parts[0].has_fraction;
    case topic_common: return answer.count == 2;
    case topic_reduce:
    case topic_add:
    case topic_subtract: return answer.count == 1;
  }
  return false;
}

answer_verdict check_answer(const practice_problem& problem, const practice_answer& answer) {
  if (!answer_fits_topic(problem.topic, answer)) return wrong(mistake_none);
  const answer_number& n = answer.parts[0];
  switch (problem.topic) {
    case topic_lcm: return check_multiple_or_divisor(false, problem, n);
    case topic_gcd: return check_multiple_or_divisor(true, problem, n);
    case topic_reduce: return check_reduce(problem, n);
    case topic_common: return check_common(problem, answer);
    case topic_add: return check_mixed(false, problem, n);
    case topic_subtract: return check_mixed(true, problem, n);
  }
  return wrong(mistake_none);
}

const char* verdict_text(const practice_problem& problem, const answer_verdict& verdict) {
  switch (verdict.kind) {
    case verdict_right: return right_text;
    case verdict_near: return near_text(verdict.reason);
    case verdict_wrong: return mistake_text(problem, verdict.mistake);
  }
  return wrong_text;
}

void right_answer(const practice_problem& p, practice_answer& answer) {
  answer = {};
  answer.count = 1;
  switch (p.topic) {
    case topic_lcm:
      answer.parts[0] = number_of(whole_of(lcm(p.numbers[0], p.numbers[1])));
      return;
    case topic_gcd:
      answer.parts[0] = number_of(whole_of(gcd(p.numbers[0], p.numbers[1])));
      return;
    case topic_reduce: answer.parts[0] = number_of(make(p.numbers[1], p.numbers[0])); return;
    case topic_common: {
      const std::int32_t least = lcm(p.numbers[0], p.numbers[2]);
      answer.count = 2;
      answer.parts[0] = {0, least / p.numbers[0] * p.numbers[1], least, false, true};
      answer.parts[1] = {0, least / p.numbers[2] * p.numbers[3], least, false, true};
      return;
    }
    case topic_add:
    case topic_subtract: {
      const exact x = make(std::int64_t{p.numbers[a1]} * p.numbers[b1] + p.numbers[c1], p.numbers[b1]);
      const exact y = make(std::int64_t{p.numbers[a2]} * p.numbers[b2] + p.numbers[c2], p.numbers[b2]);
      answer.parts[0] = number_of(p.topic == topic_add ? add(x, y) : subtract(x, y));
      return;
    }
  }
}

void answer_text(const practice_answer& answer, char (&text)[answer_text_capacity]) {
  int at = 0;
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
