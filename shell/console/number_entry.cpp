#include "shell/console/number_entry.h"

#include "shell/console/console.h"

namespace sansu {

char input_line[input_line_size];
char* token = nullptr;
bool menu_asked = false;

namespace {

// Where the next search for a token starts.
char* split_position = input_line;

bool any_negative(const std::int32_t* numbers) {
  for (int i = 0; i < 6; ++i) {
    if (numbers[i] < 0) return true;
  }
  return false;
}

// The rules both mixed-number exercises share after their first one.
bool shared_rules_hold(const std::int32_t* n) {
  if (n[a2] == 0 && n[c2] == 0) return false;  // nothing on the right
  if (n[c1] == 0 && n[c2] == 0) return false;  // no fraction at all
  if (n[b1] == 0 && n[c1] != 0) return false;
  if (n[b2] == 0 && n[c2] != 0) return false;
  return true;
}

}  // namespace

void entry_reset() {
  for (char& byte : input_line) byte = '\0';
  token = nullptr;
  split_position = input_line;
  menu_asked = false;
}

void show_title(const exercise_info& exercise) {
  clear_screen();
  put("%s", exercise.title);
}

// Only the space separates; a space behind the token becomes its end.
char* next_token(bool restart) {
  char* p = restart ? input_line : split_position;
  while (*p == ' ') ++p;
  if (*p == '\0') {
    split_position = p;
    return nullptr;
  }
  char* start = p;
  while (*p != '\0' && *p != ' ') ++p;
  if (*p == ' ') {
    *p = '\0';
    ++p;
  }
  split_position = p;
  return start;
}

bool text_to_number(const char* text, std::int32_t& value) {
  auto p = reinterpret_cast<const unsigned char*>(text);
  while (is_white_space(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // The magnitude is kept in 64 bits and stops growing once it is past the
  // range, so that any number of digits is read without overflow.
  constexpr std::int64_t beyond = std::int64_t{1} << 31;  // 2147483648
  std::int64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > beyond) magnitude = beyond + 1;
  }
  if (magnitude > (negative ? beyond : beyond - 1)) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

bool read_entry(const exercise_info& exercise, std::int32_t* numbers) {
  read_line(input_line, input_line_size);
  discard_input();
  if (menu_asked) return false;
  for (int i = 0; i < exercise.count; ++i) {
    token = next_token(i == 0);
    if (token == nullptr) return false;
    if (!text_to_number(token, numbers[i])) return false;
    if (exercise.each_at_least_one && numbers[i] < 1) return false;
  }
  return true;
}

void fill_denominators(std::int32_t* n) {
  if (n[c1] == 0) n[b1] = n[b2];
  if (n[c2] == 0) n[b2] = n[b1];
}

bool addition_rules_hold(std::int32_t* n) {
  if (any_negative(n)) return false;
  if (n[a1] == 0 && n[c1] == 0) return false;  // the first addend is zero
  if (!shared_rules_hold(n)) return false;
  fill_denominators(n);
  return true;
}

bool subtraction_rules_hold(std::int32_t* n) {
  if (any_negative(n)) return false;
  if (n[a1] < n[a2]) return false;  // the whole parts alone decide this one
  if (!shared_rules_hold(n)) return false;
  fill_denominators(n);
  // The minuend must not be the smaller number. Exact: the products can
  // pass 64 bits for large entries.
  using wide = __int128;
  const wide left = (wide{n[a1]} * n[b1] + n[c1]) * n[b2];
  const wide right = (wide{n[a2]} * n[b2] + n[c2]) * n[b1];
  return !(left < right);
}

}  // namespace sansu
