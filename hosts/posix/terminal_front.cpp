// The terminal front end. The model holds Shift-JIS bytes; they are turned
// into wide characters here (code page 932) and drawn with ncursesw. Keys are
// not read through curses: the keyboard layer reads standard input itself.
#include "hosts/posix/terminal_front.h"

// Ahead of the curses headers, whose terminfo names (lines, columns) are
// macros.
#include "console/geometry.h"
#include "console/screen.h"
#include "hosts/posix/posix_host.h"

#include <curses.h>
#include <iconv.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace sansu {

namespace {

// Made by terminal_refuse_unusable, set up by terminal_start.
SCREEN* terminal = nullptr;
bool curses_started = false;
// Opened once at start; (iconv_t)-1 while closed. Where a character of code
// page 932 has no form in the locale (its full-width minus in EUC-JP), the
// JIS form of the same code is shown instead.
iconv_t from_cp932 = reinterpret_cast<iconv_t>(-1);
iconv_t from_jis = reinterpret_cast<iconv_t>(-1);  // opened when first needed
bool jis_tried = false;

bool converter_open() { return from_cp932 != reinterpret_cast<iconv_t>(-1); }

// What the terminal shows now, row by row, so that only changed rows are
// drawn again. `shown_valid` false means everything is drawn anew.
screen_cell shown[screen_rows][screen_columns];
bool shown_valid = false;
int shown_first = 1;  // the model's row on the terminal's first row

// Where each of the terminal's rows first shows something other than a
// space, as curses last drew it (screen_columns for a blank row); 0 where
// that is not known. Curses clears the blanks at a row's start with
// ESC [ 1 K (terminfo el1) where the row drawn next starts further right
// than the one shown; mlterm misdraws that on a row of wide characters
// (the text left of the cursor stays), whatever TERM it runs with, so such
// a row is cleared whole first, which curses does with ESC [ K.
int terminal_first[screen_rows] = {};

void forget_terminal_rows() {
  for (int& first : terminal_first) first = 0;
}

// The terminal draws ambiguous-width characters two columns wide.
bool ambiguous_wide = false;

// What a bar segment is drawn with: one column on this terminal, and one
// column for curses too. The box line where it is narrow; else the
// terminal's line-drawing set, where that stays narrow; else the half-width
// prolonged sound mark, which is narrow everywhere; else a hyphen.
enum bar_glyph { bar_box_line, bar_line_drawing, bar_halfwidth_mark, bar_hyphen };
bar_glyph bars = bar_box_line;

// How long the terminal may take to say where its cursor is.
constexpr int answer_wait_ms = 500;

// One character of Shift-JIS (one or two bytes) as a wide character.
bool convert_with(iconv_t converter, const char* bytes, std::size_t length, wchar_t& out) {
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(bytes);
  std::size_t in_left = length;
  wchar_t result[2] = {};
  char* out_bytes = reinterpret_cast<char*>(result);
  std::size_t out_left = sizeof result;
  std::size_t done = iconv(converter, &in, &in_left, &out_bytes, &out_left);
  if (done == static_cast<std::size_t>(-1) || in_left != 0 ||
      out_left != sizeof result - sizeof(wchar_t)) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return false;
  }
  out = result[0];
  return true;
}

bool convert(const char* bytes, std::size_t length, wchar_t& out) {
  if (!convert_with(from_cp932, bytes, length, out)) return false;
  if (wcwidth(out) >= 0) return true;
  if (!jis_tried) {
    jis_tried = true;
    from_jis = iconv_open("WCHAR_T", "SHIFT_JIS");
  }
  wchar_t jis;
  if (convert_with(from_jis, bytes, length, jis) && wcwidth(jis) > 0) out = jis;
  return true;
}

wchar_t narrow_glyph(std::uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7E) return static_cast<wchar_t>(byte);
  if (byte >= 0xA1 && byte <= 0xDF) {
    char in = static_cast<char>(byte);
    wchar_t out;
    if (convert(&in, 1, out) && wcwidth(out) == 1) return out;
  }
  return L'?';
}

// The glyphs of a row, gathered from its first column and drawn together.
wchar_t run[screen_columns + 1];
int run_length = 0;
int run_start = 0;

void draw_run(int y) {
  if (run_length > 0) mvaddnwstr(y, run_start, run, run_length);
  run_length = 0;
}

void add_glyph(wchar_t glyph) { run[run_length++] = glyph; }

// The program's own characters of ambiguous width, each with the two ASCII
// characters that stand for it where the terminal draws it two columns
// wide: the practice mark's arrow (「← ここ」), the arrow of a reason
// (「３／４ → ９／１２」), the marks of a working (×２, ÷３) and the dots
// of a shortened list of multiples.
struct ambiguous_form {
  wchar_t glyph;
  wchar_t ascii[2];
};
constexpr ambiguous_form ambiguous_forms[] = {
    {L'\u2190', {L'<', L'-'}},
    {L'\u2192', {L'-', L'>'}},
    {L'\u00D7', {L'x', L' '}},
    {L'\u00F7', {L'/', L' '}},
    {L'\u2026', {L'.', L'.'}},
};
constexpr wchar_t left_arrow = L'\u2190';

// The ASCII form of one of the program's own characters; nullptr for any
// other.
const wchar_t* ascii_form(wchar_t glyph) {
  for (const ambiguous_form& form : ambiguous_forms) {
    if (form.glyph == glyph) return form.ascii;
  }
  return nullptr;
}

// A two-byte character at x and x + 1. A glyph the terminal draws one
// column wide gets a space after it, so the rest of the row stays in place;
// the left arrow gets it before, so that one space parts it from the words
// after it, as on the console.
void add_wide(const screen_cell& cell) {
  char in[2] = {static_cast<char>(cell.lead), static_cast<char>(cell.trail)};
  wchar_t out;
  int width = -1;
  if (convert(in, 2, out)) width = wcwidth(out);
  if (width == 2) {
    add_glyph(out);
  } else if (width == 1 && ambiguous_wide) {
    // The terminal would draw this glyph over both columns while curses
    // counts one: the row would come apart. The program's own characters
    // are drawn in ASCII, one column a character on every terminal;
    // anything else (typed) as a full-width question mark.
    const wchar_t* ascii = ascii_form(out);
    if (ascii != nullptr) {
      add_glyph(ascii[0]);
      add_glyph(ascii[1]);
    } else {
      add_glyph(L'\uFF1F');
    }
  } else if (width == 1 && out == left_arrow) {
    add_glyph(L' ');
    add_glyph(out);
  } else {
    add_glyph(width == 1 ? out : L'?');
    add_glyph(L' ');
  }
}

// One bar segment, one column wide; the terminal's line-drawing set is
// drawn apart from the run, with its attribute.
void add_bar(int y, int x) {
  if (bars != bar_line_drawing) {
    add_glyph(bars == bar_box_line ? L'\u2500' : bars == bar_halfwidth_mark ? L'\uFF70' : L'-');
    return;
  }
  draw_run(y);
  wchar_t text[2] = {L'q', L'\0'};
  cchar_t cell;
  setcchar(&cell, text, A_ALTCHARSET, 0, nullptr);
  mvadd_wch(y, x, &cell);
  run_start = x + 1;
}

// Rewrites the model's row on the terminal's row y, from its first column,
// left to right, so that no half of a wide character is ever left behind.
// The blanks at its end stay as the clearing leaves them. Returns the first
// column drawn with something other than a space (screen_columns when
// none).
int draw_row(int row, int y) {
  move(y, 0);
  clrtoeol();
  int end = screen_columns;
  while (end > 0 && screen.cells[row - 1][end - 1].kind == cell_blank) --end;
  run_length = 0;
  run_start = 0;
  int first = screen_columns;
  for (int x = 0; x < end; ++x) {
    const screen_cell& cell = screen.cells[row - 1][x];
    const int glyphs_before = run_length;
    if (cell.kind == cell_bar && first == screen_columns) first = x;
    switch (cell.kind) {
      case cell_narrow:
        add_glyph(narrow_glyph(cell.lead));
        break;
      case cell_wide_left:
        if (x + 1 < screen_columns) {
          add_wide(cell);
          ++x;
        } else {
          add_glyph(L'?');
        }
        break;
      case cell_bar:
        add_bar(y, x);
        break;
      default:  // blank, or a right half whose left half is gone
        add_glyph(L' ');
        break;
    }
    // The glyphs of one cell stand in the columns from x on, one each (a
    // glyph of two columns only alone).
    for (int i = glyphs_before; i < run_length && first == screen_columns; ++i) {
      if (run[i] != L' ') first = x + (i - glyphs_before);
    }
  }
  draw_run(y);
  return first;
}

// Writes `text` from row `y` on, wrapped to the terminal's width, and
// returns the row after it.
int show_wrapped(int y, const wchar_t* text) {
  wchar_t line[128];
  int length = 0;
  int width = 0;
  for (const wchar_t* p = text;; ++p) {
    int w = *p == L'\0' ? 0 : wcwidth(*p);
    if (w < 0) w = 1;
    bool full = *p != L'\0' && (width + w > COLS || length + 1 >= static_cast<int>(std::size(line)));
    if ((*p == L'\0' || full) && length > 0) {
      line[length] = L'\0';
      if (y < LINES) mvaddwstr(y, 0, line);
      ++y;
      length = 0;
      width = 0;
    }
    if (*p == L'\0') break;
    if (w > COLS) continue;  // a character wider than the whole terminal
    line[length++] = *p;
    width += w;
  }
  return y;
}

void show_too_small() {
  erase();
  wchar_t size[64];
  std::swprintf(size, std::size(size), L"（いまは横%d桁、縦%d行）", COLS, LINES);
  wchar_t least[64];
  std::swprintf(least, std::size(least), L"横%d桁、縦%d行以上に広げてください。", least_columns, least_rows);
  int y = show_wrapped(0, L"画面が小さすぎます。");
  y = show_wrapped(y, least);
  show_wrapped(y, size);
  // The cursor stays where the message ends, over none of its characters.
  refresh();
  shown_valid = false;
  forget_terminal_rows();
}

// A terminfo string, or nullptr when the terminal has none.
const char* capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

bool can_move_cursor() { return capability("cup") != nullptr; }

// A sample of what the screen shows: kana, kanji, full-width forms, the
// bar's line. A locale that cannot spell them cannot show the program.
constexpr wchar_t japanese_sample[] =
    L"　、。いがくしすたつづとのはひまりんわ倍公分約数素算通最小大画面横縦桁行"
    L"（）＋＝＞？０１２３４５６７８９\u2500";

bool locale_shows_japanese() {
  for (const wchar_t* p = japanese_sample; *p != L'\0'; ++p) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    if (std::wcrtomb(bytes, *p, &state) == static_cast<std::size_t>(-1)) return false;
  }
  return true;
}

// What a question to the terminal drew on the shell's row is blanked again,
// also when the program stops or ends while it waits for the answer.
bool probe_shown = false;

void erase_probe() {
  if (!probe_shown) return;
  probe_shown = false;
  std::clearerr(stdout);  // a signal may have cut the probe's write short
  std::fputs("\r  \r", stdout);
  std::fflush(stdout);
}

// Writes `drawn` at the start of the cursor's row, asks the terminal where
// the cursor went and blanks the row's start again: the columns `drawn`
// took, or -1 when no answer came in time. Runs before curses starts (and
// its alternate screen), on the row the cursor is on.
int columns_taken(const char* drawn) {
  probe_shown = true;
  std::fputs("\r", stdout);
  std::fputs(drawn, stdout);
  std::fputs("\x1b[6n", stdout);
  std::fflush(stdout);
  int column = 0;
  const bool answered = keyboard_cursor_column(answer_wait_ms, column);
  erase_probe();
  return answered ? column - 1 : -1;
}

// `character` in the locale's encoding, into `text` of at least
// MB_LEN_MAX + 1 bytes; empty when it has none.
void locale_form(wchar_t character, char* text) {
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(text, character, &state);
  text[n == static_cast<std::size_t>(-1) ? 0 : n] = '\0';
}

// The horizontal line of the terminal's line-drawing set, with the
// sequences around it that curses sends; empty when the set has none.
void line_drawing_form(char* text, std::size_t size) {
  text[0] = '\0';
  const char* pairs = capability("acsc");
  const char* enter = capability("smacs");
  const char* leave = capability("rmacs");
  const char* enable = capability("enacs");
  if (pairs == nullptr || enter == nullptr || leave == nullptr) return;
  for (const char* p = pairs; p[0] != '\0' && p[1] != '\0'; p += 2) {
    if (p[0] != 'q') continue;
    std::snprintf(text, size, "%s%s%c%s", enable != nullptr ? enable : "", enter, p[1],
                  leave);
    return;
  }
}

// Chooses the bars' glyph: given the width of ambiguous characters, or
// found out from the terminal, which is asked only when its keys come to
// the program (elsewhere the answer would reach no one).
void choose_bars(ambiguous_width width) {
  char text[64];  // MB_LEN_MAX + 1 at least
  const bool asked = width == width_auto && keyboard_hears_screen();
  if (width == width_auto) {
    // No answer: most terminals draw the line narrow.
    locale_form(L'\u2500', text);
    width = asked && text[0] != '\0' && columns_taken(text) == 2 ? width_wide : width_narrow;
  }
  ambiguous_wide = width == width_wide;
  // The box line where both the terminal and curses take it for one column.
  // A locale may count it two (EUC-JP's do) on a terminal that draws it
  // narrow, and then, as on a terminal that draws it wide, the line-drawing
  // set is tried first, where the terminal can be asked.
  if (!ambiguous_wide && wcwidth(L'\u2500') == 1) {
    bars = bar_box_line;
    return;
  }
  if (!asked) {
    bars = bar_halfwidth_mark;
    return;
  }
  // NCURSES_NO_UTF8_ACS set to a number other than 0 says the terminal's
  // line-drawing set is not to be used: luit sets it, and its Shift-JIS
  // mode drops the switch to that set, which would show the bars as "qqqq".
  const char* no_line_drawing = std::getenv("NCURSES_NO_UTF8_ACS");
  if (no_line_drawing == nullptr || std::atoi(no_line_drawing) == 0) {
    line_drawing_form(text, sizeof text);
    if (text[0] != '\0' && columns_taken(text) == 1) {
      bars = bar_line_drawing;
      return;
    }
  }
  locale_form(L'\uFF70', text);
  bars = text[0] != '\0' && columns_taken(text) == 1 ? bar_halfwidth_mark : bar_hyphen;
}

[[noreturn]] void refuse_terminal(bool known);

[[noreturn]] void refuse_terminal(bool known) {
  const char* name = std::getenv("TERM");
  if (name == nullptr || name[0] == '\0') {
    posix_fail("TERM is not set; set it to the terminal's type, such as xterm-256color");
  }
  char shown[quoted_capacity];
  if (known) {
    posix_fail("this terminal (TERM=%s) cannot move the cursor; use one such as xterm",
               quoted(name, shown));
  }
  posix_fail("unknown terminal type (TERM=%s); use one such as xterm", quoted(name, shown));
}

// The window's own size wins over COLUMNS and LINES in the environment,
// which may be left from another window. Only a terminal that reports no
// size takes them, and then they must be a size.
void choose_size_source() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    use_env(FALSE);
    use_tioctl(TRUE);
    return;
  }
  for (const char* name : {"LINES", "COLUMNS"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') continue;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (*end == '\0' && number > 0 && number <= 9999) continue;
    char shown[quoted_capacity];
    posix_fail("the terminal reports no size, and %s=%s is none; unset %s or set it to the"
               " terminal's size",
               name, quoted(value, shown), name);
  }
}

}  // namespace

void terminal_refuse_unusable() {
  if (!locale_shows_japanese()) {
    char shown[quoted_capacity];
    posix_fail("the locale's character encoding (%s) cannot show Japanese; set a UTF-8, EUC-JP"
               " or Shift-JIS locale, such as LANG=ja_JP.UTF-8",
               quoted(nl_langinfo(CODESET), shown));
  }
  choose_size_source();
  // Curses reads the terminal's description, which the checks and the
  // choice of the bars then read too. Starting it writes nothing; the one
  // change it makes to the terminal's mode is taken back at once, so that a
  // refusal leaves the terminal as it was and the keyboard saves the mode
  // the user had.
  termios mode{};
  const bool mode_read = ::tcgetattr(STDOUT_FILENO, &mode) == 0;
  terminal = newterm(nullptr, stdout, stdin);
  if (mode_read) ::tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
  if (terminal == nullptr) refuse_terminal(false);
  if (!can_move_cursor()) {
    delscreen(terminal);
    terminal = nullptr;
    refuse_terminal(true);
  }
}

bool read_ambiguous_width(const char* text, ambiguous_width& width) {
  if (std::strcmp(text, "auto") == 0) {
    width = width_auto;
  } else if (std::strcmp(text, "narrow") == 0) {
    width = width_narrow;
  } else if (std::strcmp(text, "wide") == 0) {
    width = width_wide;
  } else {
    return false;
  }
  return true;
}

void terminal_start() {
  if (terminal == nullptr || curses_started) return;
  curses_started = true;
  ambiguous_width width = posix.ambiguous;
  const char* setting = std::getenv("SANSU_AMBIGUOUS_WIDTH");
  // An unknown value of the variable asks the terminal, as if it were unset.
  if (width == width_unset && (setting == nullptr || !read_ambiguous_width(setting, width)))
    width = width_auto;
  choose_bars(width);
  // Where the line-drawing set is wanted, curses must not put Unicode lines
  // in its place, which it decides as it starts: it starts again.
  if (bars == bar_line_drawing) {
    ::setenv("NCURSES_NO_UTF8_ACS", "0", 1);
    delscreen(terminal);
    terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) refuse_terminal(false);
  }
  cbreak();
  noecho();
  nonl();
  // Curses' cbreak() takes its copy of the user's mode, flow control
  // included: Ctrl-S (a pupil's "save") would stop the output, and Escape
  // with it, until Ctrl-Q. The mode curses keeps for the program, and gives
  // back after a stop, has none.
  termios mode{};
  if (::tcgetattr(STDOUT_FILENO, &mode) == 0 && (mode.c_iflag & IXON) != 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ::tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
    def_prog_mode();
  }
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  // Curses would hold back drawing while keys wait on standard input; the
  // keyboard layer reads them, so the screen must always be drawn in full.
  typeahead(-1);
  curs_set(1);
  if (!converter_open()) {
    from_cp932 = iconv_open("WCHAR_T", "CP932");
  }
  shown_valid = false;
  forget_terminal_rows();
}

bool terminal_too_small() {
  return terminal != nullptr && !isendwin() && (COLS < least_columns || LINES < least_rows);
}

namespace {

// Also after a suspend, when curses is ended for the while: the refresh
// takes curses' mode and screen back.
void draw_screen() {
  if (COLS < least_columns || LINES < least_rows) {
    show_too_small();
    return;
  }
  // A terminal of least_rows shows the screen's rows down to prompt_row, or
  // from the second on while the cursor stands on the last, so the pupil
  // always sees where to type.
  const int rows = LINES < screen_rows ? LINES : screen_rows;
  const int first = screen.row > rows ? screen.row - rows + 1 : 1;
  if (first != shown_first) shown_valid = false;
  if (!shown_valid) erase();
  bool drawn[screen_rows] = {};
  bool cleared_first[screen_rows] = {};
  int drawn_first[screen_rows];
  bool any_cleared_first = false;
  for (int y = 0; y < rows; ++y) {
    const int row = first + y;
    if (shown_valid && std::memcmp(shown[row - 1], screen.cells[row - 1], sizeof shown[0]) == 0)
      continue;
    drawn[y] = true;
    drawn_first[y] = draw_row(row, y);
    // A row drawn blank is cleared with ESC [ K anyway.
    cleared_first[y] = drawn_first[y] < screen_columns && drawn_first[y] > terminal_first[y];
    any_cleared_first = any_cleared_first || cleared_first[y];
  }
  if (any_cleared_first) {
    for (int y = 0; y < rows; ++y) {
      if (!cleared_first[y]) continue;
      move(y, 0);
      clrtoeol();
    }
    refresh();
    for (int y = 0; y < rows; ++y) {
      if (cleared_first[y]) draw_row(first + y, y);
    }
  }
  for (int y = 0; y < rows; ++y) {
    if (drawn[y]) terminal_first[y] = drawn_first[y];
  }
  std::memcpy(shown, screen.cells, sizeof shown);
  shown_valid = true;
  shown_first = first;
  move(screen.row - first, screen.column - 1);
  refresh();
}

}  // namespace

void terminal_render() {
  if (terminal == nullptr || isendwin()) return;
  draw_screen();
}

void terminal_resize() {
  if (terminal == nullptr) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
  shown_valid = false;
  forget_terminal_rows();
  draw_screen();
}

void terminal_suspend() {
  erase_probe();
  if (terminal != nullptr && !isendwin()) endwin();
}

void terminal_stop() {
  erase_probe();
  SCREEN* ending = terminal;
  terminal = nullptr;
  curses_started = false;
  if (ending != nullptr) {
    if (!isendwin()) endwin();
    delscreen(ending);
  }
  if (converter_open()) {
    iconv_close(from_cp932);
    from_cp932 = reinterpret_cast<iconv_t>(-1);
  }
  if (from_jis != reinterpret_cast<iconv_t>(-1)) {
    iconv_close(from_jis);
    from_jis = reinterpret_cast<iconv_t>(-1);
  }
  jis_tried = false;
  shown_valid = false;
}

}  // namespace sansu
