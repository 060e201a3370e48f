/*
 * Runs the program without a real console: keys come from a caller's buffer, time from a counter
 * that moves on with each key, records from arrays, and written output is dropped. memory_run sets
 * the keys and the jump point, then calls a routine that reaches back into the host functions,
 * until it returns or host_finish jumps out. Records and settings outlast a run;
 * memory_practice_reset empties the records.
 */
#include "hosts/memory/memory_host.h"

#include <csetjmp>
#include <cstring>

#include "console/console_parser.h"
#include "console/host.h"
#include "console/screen.h"
#include "menu/menu.h"

namespace sansu {

memory_host_state memory = {-1, false, {}, 0, false, 0, 2000, 0, {}, 0, false};

static_assert(sizeof memory.pupil_names[0] == pupil_name_bytes, "a name as the program keeps it");

namespace {

// The pupil whose record memory_record is, -1 for the machine's own, and
// the others' records.
int pupil_chosen = -1;
char kept_records[memory_most_pupils + 1][memory_record_size];
std::size_t kept_lengths[memory_most_pupils + 1];

const char* keys_left = nullptr;
std::size_t keys_length = 0;
bool keys_ran_out = false;
// Where host_finish returns to: the program keeps no state on the stack
// that would need undoing, so a jump back ends the run cleanly.
std::jmp_buf run_end;

// "つづき＞" in code page 932, right before the cursor.
bool at_listing_pause() {
  static const unsigned char pause_text[8] = {0202, 0302, 0202, 0303, 0202, 0253, 0201, 0204};
  // With a wrap pending the cursor still stands on the last character written, otherwise one
  // column past it. The four wide characters take eight columns, so a cursor in column 9 gives 8
  // and 1.
  const int last = screen.wrap_pending ? screen.column : screen.column - 1;
  const int first = last - 7;
  if (first < 1) return false;
  for (int i = 0; i < 8; i += 2) {
    const screen_cell& cell = screen_cell_at(screen.row, first + i);
    if (cell.kind != cell_wide_left || cell.lead != pause_text[i] ||
        cell.trail != pause_text[i + 1]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool host_next_key(typed_key& key) {
  // With 2 left, two pauses get their keys and the third drops the rest of the buffer, ending the
  // input. A negative count never cuts it short.
  if (at_listing_pause() && memory.listing_pauses_left >= 0 && memory.listing_pauses_left-- == 0)
    keys_length = 0;
  if (keys_length == 0) {
    keys_ran_out = true;
    return false;
  }
  const auto byte = static_cast<unsigned char>(*keys_left++);
  --keys_length;
  memory.clock += memory.key_milliseconds;
  key.code = byte;
  key.text[0] = static_cast<char>(byte);
  key.length = 1;
  // Typed, a lead byte of code page 932 and its trail byte are one key, as
  // a terminal's keyboard delivers them.
  if (memory.keys_typed && is_sjis_lead(byte) && keys_length > 0) {
    key.text[1] = *keys_left++;
    --keys_length;
    key.length = 2;
    fold_fullwidth(key);
  }
  return true;
}

bool host_keys_typed() { return memory.keys_typed; }
void host_discard_keys() {}
void host_write(const char*, std::size_t) {}

void host_finish(int) { std::longjmp(run_end, 1); }

void memory_practice_reset() {
  memory.record_length = 0;
  memory.record_fails = false;
  memory.clock = 0;
  memory.key_milliseconds = 2000;
  memory.entropy = 0;
  memory.keys_typed = false;
  memory.pupil_count = 0;
  memory.pupil_given = false;
  pupil_chosen = -1;
  // Zero lengths are enough, since a kept record is copied only up to its length.
  for (std::size_t& length : kept_lengths) length = 0;
}

void host_local_time(host_date_time& t) {
  const auto seconds = static_cast<std::int32_t>(memory.clock / 1000u);
  const std::int32_t minutes = seconds / 60;
  // The clock starts at 9:00. After 15 hours, 900 minutes give 9 + 15 = 24, so the day becomes 2
  // and the hour 0.
  t = {2026, 4, 1 + (9 + minutes / 60) / 24, (9 + minutes / 60) % 24, minutes % 60, seconds % 60};
}

std::uint32_t host_milliseconds() { return memory.clock; }
std::uint64_t host_entropy() { return memory.entropy; }

namespace {
std::size_t record_read_at = 0;
}  // namespace

// ---- The pupils ----

int host_pupil_count() { return memory.pupil_count; }

void host_pupil_name(int index, char (&name)[pupil_name_bytes]) {
  std::memcpy(name, memory.pupil_names[index], sizeof name);
}

bool host_pupil_own(int) { return false; }
int host_pupil_chosen() { return pupil_chosen; }
bool host_pupil_given() { return memory.pupil_given; }

// The records of the others are kept aside while one pupil's is in
// memory_record; the last slot holds the machine's own.
void host_pupil_choose(int index) {
  if (index == pupil_chosen) return;
  const int from = pupil_chosen < 0 ? memory_most_pupils : pupil_chosen;
  const int to = index < 0 ? memory_most_pupils : index;
  // Saving comes before loading, because memory.record holds the only current copy of the chosen
  // record; its own slot is out of date until then.
  std::memcpy(kept_records[from], memory.record, memory.record_length);
  kept_lengths[from] = memory.record_length;
  std::memcpy(memory.record, kept_records[to], kept_lengths[to]);
  memory.record_length = kept_lengths[to];
  record_read_at = 0;
  pupil_chosen = index;
}

bool host_pupil_add(const char* name) {
  if (memory.pupil_count == memory_most_pupils || memory.record_fails) return false;
  std::strncpy(memory.pupil_names[memory.pupil_count], name, pupil_name_bytes - 1);
  memory.pupil_names[memory.pupil_count][pupil_name_bytes - 1] = '\0';
  // An emptied slot makes host_pupil_choose load an empty record. The new pupil's index is the
  // count before it is raised.
  kept_lengths[memory.pupil_count] = 0;
  host_pupil_choose(memory.pupil_count++);
  return true;
}

bool host_record_append(const char* line, std::size_t length) {
  // The extra byte is for the line feed: a line goes in whole or not at all.
  if (memory.record_fails || memory.record_length + length + 1 > memory_record_size) return false;
  std::memcpy(memory.record + memory.record_length, line, length);
  memory.record_length += length;
  memory.record[memory.record_length++] = '\n';
  return true;
}

void host_record_rewind() { record_read_at = 0; }

bool host_record_next_line(char* line, int size) {
  while (record_read_at < memory.record_length) {
    const char* start = memory.record + record_read_at;
    const auto* feed =
        static_cast<const char*>(std::memchr(start, '\n', memory.record_length - record_read_at));
    if (feed == nullptr) break;  // cut off: no line feed
    auto length = static_cast<std::size_t>(feed - start);
    record_read_at += length + 1;
    if (length > 0 && start[length - 1] == '\r') --length;  // a line ended CR LF
    // The read position is already past this line, so one that is too long is skipped. A size of
    // 80 takes 79 bytes and the terminator.
    if (length >= static_cast<std::size_t>(size)) continue;
    std::memcpy(line, start, length);
    line[length] = '\0';
    return true;
  }
  record_read_at = memory.record_length;
  return false;
}

bool memory_run(void (*routine)(), const char* keys, std::size_t length) {
  keys_left = keys;
  keys_length = length;
  keys_ran_out = false;
  // setjmp gives 0 at first, so the routine runs; the jump from host_finish comes back here with 1
  // and does not start it again. The result is false only when a key was asked for after the input
  // had ended; keys left over do not matter.
  if (setjmp(run_end) == 0) routine();
  return !keys_ran_out;
}

bool memory_run_program(const char* keys, std::size_t length) {
  return memory_run(run_program, keys, length);
}

}  // namespace sansu
