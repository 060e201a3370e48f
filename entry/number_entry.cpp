#include "entry/number_entry.h"

#include "console/console.h"

namespace sansu {

char input_line[input_line_size];
char* token = nullptr;

namespace {

// Where the next search for a token starts.
char* split_position = input_line;

}  // namespace

void entry_reset() {
  for (char& byte : input_line) byte = '\0';
  token = nullptr;
  split_position = input_line;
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

// Keys typed ahead of the entry's end are dropped; the end of the input
// ends the program.
entry_result read_entry(const entry_rule& rule, std::int32_t* numbers) {
  const line_end end = read_line(input_line, input_line_size);
  if (end == line_end_of_input) end_program(0);
  discard_input();
  if (end == line_escape) return entry_left;
  for (int i = 0; i < rule.count; ++i) {
    token = next_token(i == 0);
    if (token == nullptr) return entry_refused;
    if (!text_to_number(token, numbers[i])) return entry_refused;
    if (rule.each_at_least_one && numbers[i] < 1) return entry_refused;
  }
  return entry_taken;
}

entry_result read_number(std::int32_t& value) {
  char line[256];
  const unsigned char* p = nullptr;
  do {  // white space and whole empty lines come before the number
    const line_end end = read_line(line, sizeof line);
    if (end == line_end_of_input) end_program(0);
    if (end == line_escape) {
      discard_input();
      return entry_left;
    }
    p = reinterpret_cast<const unsigned char*>(line);
    while (is_white_space(*p)) ++p;
  } while (*p == '\0');
  discard_input();
  const unsigned char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
  if (*digits < '0' || *digits > '9') return entry_refused;
  return text_to_number(reinterpret_cast<const char*>(p), value) ? entry_taken : entry_refused;
}

}  // namespace sansu
