// Throughput of the byte parser driving the screen model, over output of
// the kind the program writes: Shift-JIS text, cursor moves, mode switches
// and clearing.
#include <benchmark/benchmark.h>
#include <iconv.h>
#ifdef SANSU_WITH_LIBVTERM
#include <vterm.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console_parser.h"
#include "console/screen.h"

namespace {

// UTF-8 text to code page 932, as the program's literals are compiled.
std::string sjis(const std::string& text) {
  static iconv_t convert = ::iconv_open("CP932", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "no CP932 converter\n");
    std::exit(1);
  }
  std::string out(text.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  ::iconv(convert, nullptr, nullptr, nullptr, nullptr);
  ::iconv(convert, &in, &in_left, &to, &out_left);
  out.resize(out.size() - out_left);
  return out;
}

std::string move_to(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string wide_digits(long n) {
  static const std::string digits = sjis("０１２３４５６７８９");
  std::string text;
  for (char c : std::to_string(n)) text += digits.substr(static_cast<std::size_t>(c - '0') * 2, 2);
  return text;
}

// One screen of the prime listing: title, prompt and echo, 210 fields of
// eight columns, the pause.
std::string primes_screen(long& n) {
  std::string out = "\x1b[2J" + sjis("１）素　　　数\nいくつまで　？　") + "2000000000\n";
  char field[16];
  for (int i = 0; i < 210; ++i) {
    std::snprintf(field, sizeof field, "%8ld", n);
    out += field;
    n += 7;
  }
  return out + sjis("つづき＞");
}

// One screen of a fraction exercise: the entry figure with its bar, then
// three bands of fractions drawn by cursor moves, "＝" between them.
std::string fraction_screen(int seed) {
  std::string out = "\x1b[2J" + sjis("６）た　し　算\n");
  out += move_to(3, 3) + "C" + move_to(4, 1) + "A" + move_to(4, 2) + "\x1b)3\x95\x95\x95\x95\x1b)0";
  out += move_to(5, 3) + "B" + move_to(6, 1) + "A1 B1 C1 A2 B2 C2  " + "1 2 1 2 3 2\n";
  for (int band = 0; band < 3; ++band) {
    const int row = 7 + band * 4;
    for (int operand = 0; operand < 2; ++operand) {
      const int column = 6 + operand * 16;
      out += move_to(row + 1, column + 4) + wide_digits(seed + band);
      out += move_to(row + 2, column) + wide_digits(seed * 3 + operand);
      out += move_to(row + 2, column + 4) + "\x1b)3\x95\x95\x95\x95\x95\x95\x1b)0";
      out += move_to(row + 3, column + 4) + wide_digits(seed * 7 + band + 1);
    }
    out += move_to(row + 2, 18) + sjis("＋") + move_to(row + 2, 39) + sjis("＝");
  }
  return out + move_to(19, 1) + sjis("＞");
}

std::string menu_screen() {
  return "\x1b[2J" +
         sjis("１）素　　　数\n２）最小公倍数\n３）最大公約数\n４）約　　　分\n"
              "５）通　　　分\n６）た　し　算\n７）ひ　き　算\n＞");
}

std::string whole_screen(long a, long b) {
  char text[256];
  std::snprintf(text, sizeof text, "%ld %ld\n", a, b);
  return "\x1b[2J" + sjis("３）最大公約数\nいくつ と いくつ　？　") + text +
         sjis(std::to_string(a) + " と " + std::to_string(b) + " の 最大公約数は 1\n" +
              std::to_string(a) + " は 1 の " + std::to_string(a) + " 倍\n" + std::to_string(b) +
              " は 1 の " + std::to_string(b) + " 倍\n＞");
}

// About a megabyte of all the kinds above, interleaved.
const std::string& mixed_output() {
  static const std::string bytes = [] {
    std::string out = "\x1b)0\x1b[>1h";
    long n = 1000003;
    for (int i = 0; out.size() < (1u << 20); ++i) {
      out += menu_screen();
      out += primes_screen(n);
      out += fraction_screen(i % 900 + 10);
      out += whole_screen(1071 + i, 462 + i);
    }
    return out + "\x1b[>1l";
  }();
  return bytes;
}

// The stream front end hands the model one write at a time; the size of a
// write is the argument.
void feed_in_writes(benchmark::State& state, const std::string& bytes) {
  const auto write_size = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    sansu::screen_reset();
    sansu::parser_reset();
    for (std::size_t at = 0; at < bytes.size(); at += write_size) {
      const std::size_t n = bytes.size() - at < write_size ? bytes.size() - at : write_size;
      sansu::parser_feed(bytes.data() + at, n);
    }
    benchmark::DoNotOptimize(sansu::screen);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

void BM_ParserFeedMixed(benchmark::State& state) { feed_in_writes(state, mixed_output()); }
BENCHMARK(BM_ParserFeedMixed)->Arg(1)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_ParserFeedPrimeListing(benchmark::State& state) {
  static const std::string bytes = [] {
    std::string out;
    long n = 1000003;
    while (out.size() < (1u << 20)) out += primes_screen(n);
    return out;
  }();
  feed_in_writes(state, bytes);
}
BENCHMARK(BM_ParserFeedPrimeListing)->Arg(4096);

void BM_ParserFeedFractionScreens(benchmark::State& state) {
  static const std::string bytes = [] {
    std::string out;
    for (int i = 0; out.size() < (1u << 20); ++i) out += fraction_screen(i % 900 + 10);
    return out;
  }();
  feed_in_writes(state, bytes);
}
BENCHMARK(BM_ParserFeedFractionScreens)->Arg(4096);

// Full-width text only: every character a lead and a trail byte, wrapping
// and scrolling all the time.
void BM_ParserFeedWideTextScrolling(benchmark::State& state) {
  static const std::string bytes = [] {
    const std::string line = sjis("最小公倍数と最大公約数、約分と通分、たし算とひき算。");
    std::string out;
    while (out.size() < (1u << 20)) out += line;
    return out;
  }();
  feed_in_writes(state, bytes);
}
BENCHMARK(BM_ParserFeedWideTextScrolling)->Arg(4096);

#ifdef SANSU_WITH_LIBVTERM
// For comparison: libvterm's parser and screen on the same transcript, 80
// by 25. It reads UTF-8, not code page 932, so it gets the same text
// converted; the bytes counted are the transcript's in code page 932, so
// that both figures count the same output.
std::string utf8(const std::string& cp932) {
  iconv_t convert = ::iconv_open("UTF-8", "CP932");
  std::string out(cp932.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(cp932.data());
  std::size_t in_left = cp932.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  while (in_left > 0) {
    if (::iconv(convert, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1)) {
      *to++ = *in++;  // a byte that does not convert, as it is
      --in_left;
      --out_left;
    }
  }
  ::iconv_close(convert);
  out.resize(out.size() - out_left);
  return out;
}

void BM_LibvtermFeedMixed(benchmark::State& state) {
  const std::string& original = mixed_output();
  static const std::string bytes = utf8(original);
  const auto write_size = static_cast<std::size_t>(state.range(0));
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* vts = vterm_obtain_screen(vt);
  for (auto _ : state) {
    vterm_screen_reset(vts, 1);
    for (std::size_t at = 0; at < bytes.size(); at += write_size) {
      const std::size_t n = bytes.size() - at < write_size ? bytes.size() - at : write_size;
      vterm_input_write(vt, bytes.data() + at, n);
    }
    benchmark::ClobberMemory();
  }
  vterm_free(vt);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(original.size()));
}
BENCHMARK(BM_LibvtermFeedMixed)->Arg(4096);
#endif

}  // namespace

BENCHMARK_MAIN();
