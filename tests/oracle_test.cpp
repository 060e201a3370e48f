// Every entry of a range of small numbers, run in-process, checked against an
// oracle of its own: 64-bit arithmetic with std::gcd and std::lcm, the entry
// rules as the exercises state them, and the figures drawn as the layout
// rules draw them. For each entry either the exercise asks again exactly when
// the rules refuse it, or the screen below the entry shows exactly the steps
// that apply, in their bands, ending in the exact result.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "hosts/memory/memory_host.h"
#include "tests/harness.h"

namespace {

using i64 = std::int64_t;

// ---------------------------------------------------------------------------
// Screens, compared cell by cell. A cell is a code: a space for a blank or a
// space, the byte of any other narrow cell, lead * 256 + trail for the left
// half of a full-width character, right_half for its right half, bar for a
// bar segment.

using cell_code = std::uint16_t;
constexpr cell_code right_half = 0xFFFF;
constexpr cell_code bar = 1;
constexpr char bar_byte = '\x01';  // a bar segment in the expected texts

struct grid {
  cell_code cells[sansu::screen_rows + 1][sansu::screen_columns + 1];
};

void blank(grid& g) {
  for (auto& row : g.cells) {
    for (auto& cell : row) cell = ' ';
  }
}

void read_screen(const sansu::screen_state& s, grid& g) {
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    for (int column = 1; column <= sansu::screen_columns; ++column) {
      const sansu::screen_cell& cell = s.cells[row - 1][column - 1];
      cell_code code = ' ';
      switch (cell.kind) {
        case sansu::cell_narrow: code = cell.lead; break;
        case sansu::cell_wide_left: code = static_cast<cell_code>(cell.lead << 8 | cell.trail); break;
        case sansu::cell_wide_right: code = right_half; break;
        case sansu::cell_bar: code = bar; break;
        default: break;
      }
      g.cells[row][column] = code;
    }
  }
}

bool is_lead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0; }

// Writes code page 932 text from a row and column, as a console writes it:
// writing over one half of a full-width character blanks the other half.
// Nothing expected runs past the end of a row.
void paint(grid& g, int row, int column, std::string_view text) {
  auto put = [&](int c, cell_code code) {
    if (c < 1 || c > sansu::screen_columns) return;
    if (g.cells[row][c] == right_half && c > 1) g.cells[row][c - 1] = ' ';
    if (g.cells[row][c] > 0xFF && g.cells[row][c] != right_half && c < 80) g.cells[row][c + 1] = ' ';
    g.cells[row][c] = code;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (is_lead(byte)) {
      put(column, static_cast<cell_code>(byte << 8 | static_cast<unsigned char>(text[i + 1])));
      put(column + 1, right_half);
      column += 2;
      ++i;
    } else {
      put(column, text[i] == bar_byte ? bar : byte);
      column += 1;
    }
  }
}

bool same_rows(const grid& a, const grid& b, int first_row) {
  for (int row = first_row; row <= sansu::screen_rows; ++row) {
    for (int column = 1; column <= sansu::screen_columns; ++column) {
      if (a.cells[row][column] != b.cells[row][column]) return false;
    }
  }
  return true;
}

// An expected grid, in UTF-8 like the harness's dump of a screen.
std::string grid_dump(const grid& g) {
  static iconv_t to_utf8 = ::iconv_open("UTF-8", "CP932");
  std::string dump;
  for (int row = 1; row <= sansu::screen_rows; ++row) {
    std::string text;
    for (int column = 1; column <= sansu::screen_columns; ++column) {
      const cell_code code = g.cells[row][column];
      if (code == right_half) continue;
      if (code == bar) {
        text += "\u2500";
      } else if (code <= 0xFF) {
        text += static_cast<char>(code);
      } else {
        char in_bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char out_bytes[8];
        char* in = in_bytes;
        char* out = out_bytes;
        std::size_t in_left = 2;
        std::size_t out_left = sizeof out_bytes;
        ::iconv(to_utf8, &in, &in_left, &out, &out_left);
        text.append(out_bytes, sizeof out_bytes - out_left);
      }
    }
    const std::size_t end = text.find_last_not_of(' ');
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label + (end == std::string::npos ? std::string() : text.substr(0, end + 1)) + '\n';
  }
  return dump;
}

// Code page 932 text of a UTF-8 literal.
std::string sjis(std::string_view utf8) {
  static iconv_t to_cp932 = ::iconv_open("CP932", "UTF-8");
  std::string in_text(utf8);
  char out_bytes[256];
  char* in = in_text.data();
  char* out = out_bytes;
  std::size_t in_left = in_text.size();
  std::size_t out_left = sizeof out_bytes;
  ::iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
  ::iconv(to_cp932, &in, &in_left, &out, &out_left);
  return std::string(out_bytes, sizeof out_bytes - out_left);
}

// ---------------------------------------------------------------------------
// The figures, as their layout rules place them. Numbers are full-width and
// right-aligned in four bytes; a longer one takes its full width.

std::string wide(i64 value) {
  std::string text;
  for (char ch : std::to_string(value)) {
    if (ch == '-') {
      text += "\x81\x7C";
    } else {
      text += '\x82';
      text += static_cast<char>(0x4F + (ch - '0'));
    }
  }
  return text;
}

std::string field(i64 value) {
  const std::string digits = wide(value);
  return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits;
}

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
const std::string bar6(6, bar_byte);

struct mixed {
  i64 whole, denominator, numerator;
  friend bool operator==(const mixed&, const mixed&) = default;
};

enum figure_kind { pair, pair_one_whole, fraction, whole_number };

struct figure {
  figure_kind kind;
  mixed first;
  mixed second;  // pairs only
  friend bool operator==(const figure&, const figure&) = default;
  friend void PrintTo(const figure& f, std::ostream* out) {
    *out << "kind " << f.kind << ": " << f.first.whole << ' ' << f.first.numerator << '/'
         << f.first.denominator << ", " << f.second.whole << ' ' << f.second.numerator << '/'
         << f.second.denominator;
  }
};

// Draws a figure at an origin: its rows are origin_row + 1 to + 3, from
// column origin_col + 1. op is the pair's operator, "＋" or "－".
void draw(grid& g, const figure& f, int origin_row, int origin_col, const std::string& op) {
  const int r = origin_row;
  const int c = origin_col + 1;
  const mixed& x = f.first;
  const mixed& y = f.second;
  switch (f.kind) {
    case fraction:
      paint(g, r + 1, c, spaces(7) + field(x.numerator));
      paint(g, r + 2, c, (x.whole != 0 ? " " + field(x.whole) + " " : spaces(6)) + bar6);
      paint(g, r + 3, c, spaces(7) + field(x.denominator));
      break;
    case whole_number:
      paint(g, r + 2, c, " " + field(x.whole));
      break;
    case pair:
      paint(g, r + 1, c, spaces(7) + field(x.numerator) + spaces(13) + field(y.numerator));
      paint(g, r + 2, c,
            (x.whole != 0 ? " " + field(x.whole) + " " : spaces(6)) + bar6 +
                (y.whole != 0 ? "  " + op + "  " + field(y.whole) + " " : "  " + op + spaces(7)) +
                bar6);
      paint(g, r + 3, c, spaces(7) + field(x.denominator) + spaces(13) + field(y.denominator));
      break;
    case pair_one_whole:
      if (x.numerator == 0) {  // the first operand is the whole number
        paint(g, r + 1, c, spaces(24) + field(y.numerator));
        paint(g, r + 2, c,
              spaces(7) + field(x.whole) + " " +
                  (y.whole != 0 ? "  " + op + "  " + field(y.whole) + " " : "  " + op + spaces(7)) +
                  bar6);
        paint(g, r + 3, c, spaces(24) + field(y.denominator));
      } else {  // the second operand is
        paint(g, r + 1, c, spaces(7) + field(x.numerator));
        paint(g, r + 2, c,
              (x.whole != 0 ? " " + field(x.whole) + " " : spaces(6)) + bar6 + "  " + op +
                  spaces(8) + field(y.whole) + " ");
        paint(g, r + 3, c, spaces(7) + field(x.denominator));
      }
      break;
  }
}

// ---------------------------------------------------------------------------
// One run of the program in-process: the keys from the start, the screen as
// it stands when the keys have run out.

const sansu::screen_state& run_keys(const std::string& keys) {
  sansu::memory_run_program(keys.data(), keys.size());
  return sansu::screen;
}

// Counts the entries whose screen differs from the oracle's and describes
// the first few.
class mismatches {
 public:
  void add(const std::string& entry, const sansu::screen_state& s, const grid& expected,
           const std::string& note = "") {
    if (++count_ <= 3) {
      ADD_FAILURE() << "entry \"" << entry << "\"" << note << "\nscreen:\n"
                    << sansu_test::screen_dump(s) << "expected below the entry:\n"
                    << grid_dump(expected);
    }
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// A refused entry brings the bare entry screen back: nothing below the
// prompt, the cursor right behind it.
bool asks_again(const sansu::screen_state& s, int prompt_row, int prompt_columns) {
  static grid bare;
  static bool ready = false;
  if (!ready) {
    blank(bare);
    ready = true;
  }
  grid shown;
  read_screen(s, shown);
  return same_rows(shown, bare, prompt_row + 1) && s.row == prompt_row &&
         s.column == prompt_columns + 1;
}

// ---------------------------------------------------------------------------
// Exercises 6 and 7: the oracle's working of an entry.

struct working {
  bool refused = false;
  figure problem{};
  std::vector<figure> steps;  // after the problem, one band each
};

bool fits(i64 v) { return v >= -99999 && v <= 999999; }

bool figure_fits(const figure& f) {
  auto fits_all = [](const mixed& m, bool with_fraction) {
    return fits(m.whole) && (!with_fraction || (fits(m.denominator) && fits(m.numerator)));
  };
  switch (f.kind) {
    case fraction: return fits_all(f.first, true);
    case whole_number: return fits(f.first.whole);
    case pair: return fits_all(f.first, true) && fits_all(f.second, true);
    case pair_one_whole:
      return fits_all(f.first, f.first.numerator != 0) &&
             fits_all(f.second, f.second.numerator != 0);
  }
  return false;
}

working work(i64 a1, i64 b1, i64 c1, i64 a2, i64 b2, i64 c2, bool subtract) {
  working w;
  if (subtract) {
    w.refused = a1 < a2 || (a2 == 0 && c2 == 0) || (c1 == 0 && c2 == 0) ||
                (b1 == 0 && c1 != 0) || (b2 == 0 && c2 != 0);
  } else {
    w.refused = (a1 == 0 && c1 == 0) || (a2 == 0 && c2 == 0) || (c1 == 0 && c2 == 0) ||
                (b1 == 0 && c1 != 0) || (b2 == 0 && c2 != 0);
  }
  if (w.refused) return w;
  if (c1 == 0) b1 = b2;
  if (c2 == 0) b2 = b1;
  if (subtract && (a1 * b1 + c1) * b2 < (a2 * b2 + c2) * b1) {
    w.refused = true;
    return w;
  }
  w.problem = {(c1 == 0 || c2 == 0) ? pair_one_whole : pair, {a1, b1, c1}, {a2, b2, c2}};

  i64 b = b1;
  if (b1 != b2) {
    b = std::lcm(b1, b2);
    c1 = b / b1 * c1;
    c2 = b / b2 * c2;
    w.steps.push_back({pair, {a1, b, c1}, {a2, b, c2}});
  }
  if (subtract && c1 < c2) {
    while (c1 < c2) {
      a1 -= 1;
      c1 += b;
    }
    w.steps.push_back({pair, {a1, b, c1}, {a2, b, c2}});
  }
  i64 whole = subtract ? a1 - a2 : a1 + a2;
  i64 numerator = subtract ? c1 - c2 : c1 + c2;
  if (numerator == 0) {
    w.steps.push_back({whole_number, {whole, 0, 0}, {}});
  } else {
    w.steps.push_back({fraction, {whole, b, numerator}, {}});
    bool whole_result = false;
    if (numerator >= b) {
      whole += numerator / b;
      numerator %= b;
      whole_result = numerator == 0;
      w.steps.push_back(whole_result ? figure{whole_number, {whole, 0, 0}, {}}
                                     : figure{fraction, {whole, b, numerator}, {}});
    }
    const i64 g = std::gcd(b, numerator);
    if (!whole_result && g > 1) w.steps.push_back({fraction, {whole, b / g, numerator / g}, {}});
  }
  bool shown = figure_fits(w.problem);
  for (const figure& f : w.steps) shown = shown && figure_fits(f);
  if (!shown) w.refused = true;
  return w;
}

// The exact result of the entry (after the denominator fills) in lowest
// terms as a mixed number, the way the last figure must show it.
figure exact_result(i64 a1, i64 b1, i64 c1, i64 a2, i64 b2, i64 c2, bool subtract) {
  if (c1 == 0) b1 = b2;
  if (c2 == 0) b2 = b1;
  const i64 left = (a1 * b1 + c1) * b2;
  const i64 right = (a2 * b2 + c2) * b1;
  i64 p = subtract ? left - right : left + right;
  i64 q = b1 * b2;
  const i64 g = std::gcd(p, q);
  p /= g;
  q /= g;
  if (p % q == 0) return {whole_number, {p / q, 0, 0}, {}};
  return {fraction, {p / q, q, p % q}, {}};
}

// The screen below the entry: the problem from column 7 on rows 8 to 10,
// step i on the band of rows 8 + 4i to 10 + 4i after "＝" in column 39,
// "＞" at the start of the row below the last band.
void draw_working(grid& g, const working& w, bool subtract) {
  static const std::string equals = sjis("＝");
  static const std::string plus = sjis("＋");
  static const std::string minus = sjis("－");
  static const std::string prompt = sjis("＞");
  const std::string& op = subtract ? minus : plus;
  blank(g);
  draw(g, w.problem, 7, 6, op);
  int origin_row = 7;
  for (std::size_t i = 0; i < w.steps.size(); ++i) {
    origin_row = 7 + 4 * static_cast<int>(i);
    paint(g, origin_row + 2, 39, equals);
    draw(g, w.steps[i], origin_row, 40, op);
  }
  paint(g, origin_row + 4, 1, prompt);
}

void check_mixed_exercise(bool subtract, i64 first_whole_from, i64 first_whole_to) {
  const char key = subtract ? '7' : '6';
  const int prompt_columns = 19;  // "A1 B1 C1 A2 B2 C2  "
  mismatches wrong;
  int refused = 0;
  int worked = 0;
  grid expected;
  grid shown;
  for (i64 a1 = first_whole_from; a1 <= first_whole_to; ++a1)
    for (i64 b1 = 0; b1 <= 6; ++b1)
      for (i64 c1 = 0; c1 <= 7; ++c1)
        for (i64 a2 = 0; a2 <= 3; ++a2)
          for (i64 b2 = 0; b2 <= 6; ++b2)
            for (i64 c2 = 0; c2 <= 7; ++c2) {
              const std::string entry = std::to_string(a1) + ' ' + std::to_string(b1) + ' ' +
                                        std::to_string(c1) + ' ' + std::to_string(a2) + ' ' +
                                        std::to_string(b2) + ' ' + std::to_string(c2);
              const working w = work(a1, b1, c1, a2, b2, c2, subtract);
              const sansu::screen_state& s = run_keys(std::string(1, key) + entry + '\n');
              if (w.refused) {
                ++refused;
                blank(expected);
                if (!asks_again(s, 5, prompt_columns)) wrong.add(entry, s, expected, " (refused)");
                continue;
              }
              ++worked;
              ASSERT_LE(w.steps.size(), 4u) << entry;
              ASSERT_EQ(w.steps.back(), exact_result(a1, b1, c1, a2, b2, c2, subtract)) << entry;
              draw_working(expected, w, subtract);
              read_screen(s, shown);
              const int prompt_row = 7 + 4 * static_cast<int>(w.steps.size());
              if (!same_rows(shown, expected, 6) || s.row != prompt_row || s.column != 3) {
                wrong.add(entry, s, expected);
              }
            }
  EXPECT_EQ(wrong.count(), 0) << "of " << worked << " worked and " << refused << " refused entries";
  EXPECT_GT(refused, 0);
  EXPECT_GT(worked, 0);
}

TEST(OracleAdd, FirstWholePartsZeroAndOne) { check_mixed_exercise(false, 0, 1); }
TEST(OracleAdd, FirstWholePartsTwoAndThree) { check_mixed_exercise(false, 2, 3); }
TEST(OracleSubtract, FirstWholePartsZeroAndOne) { check_mixed_exercise(true, 0, 1); }
TEST(OracleSubtract, FirstWholePartsTwoAndThree) { check_mixed_exercise(true, 2, 3); }

// ---------------------------------------------------------------------------
// Exercise 4: the fraction C/B drawn, then the whole number it equals, the
// fraction reduced by the greatest common divisor, or the message.

TEST(OracleReduce, EveryFractionWithTermsUpTo30) {
  const std::string equals = sjis("＝");
  const std::string prompt = sjis("＞");
  const std::string cannot = sjis("約分できません");
  mismatches wrong;
  grid expected;
  grid shown;
  for (i64 b = 1; b <= 30; ++b) {
    for (i64 c = 1; c <= 30; ++c) {
      const std::string entry = std::to_string(b) + ' ' + std::to_string(c);
      blank(expected);
      draw(expected, {fraction, {0, b, c}, {}}, 10, 20, "");
      int prompt_row = 14;
      if (c % b == 0) {
        paint(expected, 12, 39, equals);
        draw(expected, {whole_number, {c / b, 0, 0}, {}}, 10, 40, "");
      } else if (const i64 g = std::gcd(b, c); g > 1) {
        paint(expected, 12, 39, equals);
        draw(expected, {fraction, {0, b / g, c / g}, {}}, 10, 40, "");
      } else {
        paint(expected, 12, 39, cannot);
        prompt_row = 13;
      }
      paint(expected, prompt_row, 1, prompt);
      const sansu::screen_state& s = run_keys("4" + entry + '\n');
      read_screen(s, shown);
      if (!same_rows(shown, expected, 6) || s.row != prompt_row || s.column != 3) {
        wrong.add(entry, s, expected);
      }
    }
  }
  EXPECT_EQ(wrong.count(), 0);
}

TEST(OracleReduce, RefusesEveryEntryWithANumberBelowOne) {
  mismatches wrong;
  grid nothing;
  blank(nothing);
  for (const char* entry : {"0 3", "3 0", "-4 2", "2 -4", "0 0", "3", "", "-1 -1"}) {
    const sansu::screen_state& s = run_keys(std::string("4") + entry + '\n');
    if (!asks_again(s, 5, 6)) wrong.add(entry, s, nothing, " (refused)");
  }
  EXPECT_EQ(wrong.count(), 0);
}

// ---------------------------------------------------------------------------
// Exercise 5: the two fractions joined by "と", then over their least common
// denominator, or the sentence for equal denominators.

void check_common_denominator(i64 first_denominator_from, i64 first_denominator_to) {
  const std::string equals = sjis("＝");
  const std::string prompt = sjis("＞");
  const std::string and_text = "   " + sjis("と");
  const std::string same = sjis("分母が同じなので 前と変わりません");
  mismatches wrong;
  grid expected;
  grid shown;
  int checked = 0;
  for (i64 b1 = first_denominator_from; b1 <= first_denominator_to; ++b1)
    for (i64 c1 = 1; c1 <= 30; ++c1)
      for (i64 b2 = 1; b2 <= 30; ++b2)
        for (i64 c2 = 1; c2 <= 30; ++c2) {
          ++checked;
          const std::string entry = std::to_string(b1) + ' ' + std::to_string(c1) + ' ' +
                                    std::to_string(b2) + ' ' + std::to_string(c2);
          blank(expected);
          draw(expected, {pair, {0, b1, c1}, {0, b2, c2}}, 8, 22, sjis("＋"));
          paint(expected, 10, 37, and_text);
          if (b1 != b2) {
            const i64 l = std::lcm(b1, b2);
            paint(expected, 14, 21, equals);
            draw(expected, {pair, {0, l, l / b1 * c1}, {0, l, l / b2 * c2}}, 12, 22, sjis("＋"));
            paint(expected, 14, 37, and_text);
          } else {
            paint(expected, 14, 37, and_text);
            paint(expected, 14, 25, same);
          }
          paint(expected, 15, 1, prompt);
          const sansu::screen_state& s = run_keys("5" + entry + '\n');
          read_screen(s, shown);
          if (!same_rows(shown, expected, 6) || s.row != 15 || s.column != 3) {
            wrong.add(entry, s, expected);
          }
        }
  EXPECT_EQ(wrong.count(), 0) << "of " << checked << " entries";
}

// All 30^4 entries, in six parts that can run side by side.
TEST(OracleCommonDenominator, FirstDenominators1To5) { check_common_denominator(1, 5); }
TEST(OracleCommonDenominator, FirstDenominators6To10) { check_common_denominator(6, 10); }
TEST(OracleCommonDenominator, FirstDenominators11To15) { check_common_denominator(11, 15); }
TEST(OracleCommonDenominator, FirstDenominators16To20) { check_common_denominator(16, 20); }
TEST(OracleCommonDenominator, FirstDenominators21To25) { check_common_denominator(21, 25); }
TEST(OracleCommonDenominator, FirstDenominators26To30) { check_common_denominator(26, 30); }

// ---------------------------------------------------------------------------
// Exercises 2 and 3: the three sentences for every pair of numbers up to 200.

std::string line_text(const sansu::screen_state& s, int row) {
  grid g;
  read_screen(s, g);
  std::string text;
  for (int column = 1; column <= sansu::screen_columns; ++column) {
    const cell_code code = g.cells[row][column];
    if (code == right_half) continue;
    if (code > 0xFF) {
      text += static_cast<char>(code >> 8);
      text += static_cast<char>(code & 0xFF);
    } else {
      text += static_cast<char>(code);
    }
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void check_sentences(bool least_multiple, i64 first_from, i64 first_to) {
  const std::string and_text = sjis(" と ");
  const std::string of = sjis(" の ");
  const std::string is = sjis(" は ");
  const std::string times = sjis(" 倍");
  const std::string lcm_is = sjis(" の 最小公倍数は ");
  const std::string gcd_is = sjis(" の 最大公約数は ");
  const std::string prompt = sjis("＞");
  int wrong = 0;
  for (i64 a = first_from; a <= first_to; ++a) {
    for (i64 b = 1; b <= 200; ++b) {
      const std::string sa = std::to_string(a);
      const std::string sb = std::to_string(b);
      std::vector<std::string> lines;
      if (least_multiple) {
        const i64 m = std::lcm(a, b);
        lines = {sa + and_text + sb + lcm_is + std::to_string(m),
                 sa + of + std::to_string(m / a) + times, sb + of + std::to_string(m / b) + times,
                 prompt};
      } else {
        const i64 g = std::gcd(a, b);
        const std::string sg = std::to_string(g);
        lines = {sa + and_text + sb + gcd_is + sg, sa + is + sg + of + std::to_string(a / g) + times,
                 sb + is + sg + of + std::to_string(b / g) + times, prompt};
      }
      const sansu::screen_state& s = run_keys((least_multiple ? "2" : "3") + sa + ' ' + sb + '\n');
      bool right = s.row == 6 && s.column == 3 && line_text(s, 7).empty();
      for (int i = 0; i < 4; ++i) right = right && line_text(s, 3 + i) == lines[static_cast<std::size_t>(i)];
      if (!right && ++wrong <= 3) {
        ADD_FAILURE() << "entry \"" << sa << ' ' << sb << "\"\n" << sansu_test::screen_dump(s);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(OracleLeastCommonMultiple, FirstNumbers1To100) { check_sentences(true, 1, 100); }
TEST(OracleLeastCommonMultiple, FirstNumbers101To200) { check_sentences(true, 101, 200); }
TEST(OracleGreatestCommonDivisor, FirstNumbers1To100) { check_sentences(false, 1, 100); }
TEST(OracleGreatestCommonDivisor, FirstNumbers101To200) { check_sentences(false, 101, 200); }

}  // namespace
