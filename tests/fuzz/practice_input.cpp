/*
 * Turns a byte string into the settings and keys of one practice run, and afterwards checks the
 * record that run left behind. Both halves meet in the globals: run_practice_input resets them,
 * lays the header's choices over the fresh state and starts the program, and record_fault then
 * reads the record from the memory host. So a check speaks for the latest run and has to come
 * before the next one.
 */
#include "tests/fuzz/practice_input.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "hosts/memory/memory_host.h"
#include "practice/practice.h"
#include "practice/step_progress.h"

namespace sansu_fuzz {

namespace {

// Lines a pupil's record holds from an earlier day: enough right answers to
// move least common multiples up a level, a near answer, a miss.
constexpr std::string_view earlier_record =
    "2026-03-31 15:00:00\tlcm\t1\t4 6\t12\tright\t3.1\n"
    "2026-03-31 15:00:04\tlcm\t1\t3 5\t15\tright\t2.0\n"
    "2026-03-31 15:00:09\tlcm\t1\t2 7\t14\tright\t4.4\n"
    "2026-03-31 15:00:13\tlcm\t1\t6 8\t24\tright\t2.6\n"
    "2026-03-31 15:00:20\tlcm\t1\t4 10\t40\tnear:smaller-multiple\t6.0\n"
    "2026-03-31 15:00:25\tlcm\t1\t4 10\t20\tright-2\t4.9\n"
    "2026-03-31 15:01:02\treduce\t2\t6/8\t2/3\twrong:one-term-divided\t9.3\n";

}  // namespace

bool run_practice_input(const char* bytes, std::size_t length) {
  const auto header = [&](std::size_t i) {
    return i < length ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  const unsigned flags = header(0);
  // The reset comes first because the settings below are laid over the fresh state.
  sansu::memory_practice_reset();
  sansu::memory.listing_pauses_left = -1;
  sansu::memory.keys_typed = (flags & 1u) != 0;
  // The three bits give 0 to 7, and the modulo folds that into the levels there are: were
  // most_levels() 5, a value of 7 would become 7 % 6 = 1.
  sansu::practice.start_level =
      static_cast<std::int32_t>(((flags >> 1) & 7u) % static_cast<unsigned>(sansu::most_levels() + 1));
  std::strcpy(sansu::practice.first_code, (flags & 16u) != 0 ? "abc" : "");
  sansu::memory.record_fails = (flags & 32u) != 0;
  sansu::practice.working_given = (flags & 128u) != 0;
  // Byte 1 is used twice: its low bit chooses here and the whole byte makes the entropy below, so
  // the two choices do not vary independently.
  sansu::practice.start_working = (header(1) & 1u) != 0 ? sansu::working_all : sansu::working_steps;
  if ((flags & 64u) != 0) {
    std::memcpy(sansu::memory.record, earlier_record.data(), earlier_record.size());
    sansu::memory.record_length = earlier_record.size();
  }
  // A spread of values from one byte, so that fresh codes differ widely.
  sansu::memory.entropy = header(1) * 0x9E3779B97F4A7C15ull;
  // Bounded by the length, since length - 2 would wrap round for an input of 0 or 1 bytes.
  const std::size_t skip = length < practice_header_size ? length : practice_header_size;
  return sansu::memory_run(sansu::run_practice_program, bytes + skip, length - skip);
}

std::string record_fault() {
  const std::string_view record(sansu::memory.record, sansu::memory.record_length);
  if (record.empty()) return "";
  if (record.back() != '\n') return "the record ends inside a line";
  std::size_t at = 0;
  int number = 0;
  while (at < record.size()) {
    ++number;
    // A line feed is found every time, because the record is known to end in one.
    const std::size_t end = record.find('\n', at);
    const std::string_view line = record.substr(at, end - at);
    at = end + 1;
    const std::string where = "record line " + std::to_string(number) + ": ";
    if (line.starts_with("#setting\t")) {
      // 9 is the length of "#setting" and its tab, so the search is for the second tab, the one
      // before the value.
      if (line.find('\t', 9) == std::string_view::npos) return where + "a setting without its value";
      continue;
    }
    std::size_t fields = 1;
    for (char c : line) fields += c == '\t' ? 1 : 0;
    if (fields != 7) return where + std::to_string(fields) + " fields";
    const std::string_view first = line.substr(0, line.find('\t'));
    // The size is tested first, which keeps the indexes in range. Only separators are looked at:
    // the digits of the date and time are not.
    if (first.size() != 19 || first[4] != '-' || first[10] != ' ' || first[13] != ':')
      return where + "no date and time first";
    const std::string_view last = line.substr(line.rfind('\t') + 1);
    const std::size_t point = last.find('.');
    // Exactly one digit may follow the point: "12.5" has its point at 2 and size 4, while "12.50"
    // and ".5" are refused.
    if (point == std::string_view::npos || point == 0 || point + 2 != last.size())
      return where + "no seconds last";
    for (std::size_t i = 0; i < last.size(); ++i) {
      if (i != point && (last[i] < '0' || last[i] > '9')) return where + "no seconds last";
    }
  }
  return "";
}

}  // namespace sansu_fuzz
