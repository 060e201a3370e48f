#include "shell/console/number_entry.h"

#include "shell/console/console.h"

namespace sansu {

char input_line[input_line_size];
char* token = nullptr;

namespace {

// Where the next search for a token starts.
char* split_position = input_line;

struct entry_rule {
  int count;          // numbers taken from the line
  bool at_least_one;  // each refused at once when below 1
  const char* prompt;
};

// Indexed by the exercise's menu key, 2 to 7.
constexpr entry_rule entry_rules[8] = {
    {0, false, ""},
    {0, false, ""},
    {2, true, "いくつ と いくつ　？　"},
    {2, true, "いくつ と いくつ　？　"},
    {2, true, " B C  "},
    {4, true, "B1 C1 B2 C2  "},
    {6, false, "A1 B1 C1 A2 B2 C2  "},
    {6, false, "A1 B1 C1 A2 B2 C2  "},
};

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

std::int32_t text_to_number(const char* text) {
  auto p = reinterpret_cast<const unsigned char*>(text);
  while (is_white_space(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::uint32_t magnitude = 0;  // unsigned, so a long number wraps instead of overflowing
  for (; *p >= '0' && *p <= '9'; ++p) magnitude = magnitude * 10u + (*p - '0');
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

bool read_entry(int exercise, std::int32_t* numbers) {
  const entry_rule& rule = entry_rules[exercise];
  read_line(input_line, input_line_size);
  discard_input();
  for (int i = 0; i < rule.count; ++i) {
    token = next_token(i == 0);
    if (token == nullptr) return false;
    numbers[i] = text_to_number(token);
    if (rule.at_least_one && numbers[i] < 1) return false;
  }
  return true;
}

const char* entry_prompt(int exercise) { return entry_rules[exercise].prompt; }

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
