/*
 * Cuts fuzzed bytes into files, passes them through the report engine and checks the HTML that
 * comes out. The engine writes through host_document_write, defined here, which gathers everything
 * in one global string. That string is cleared and the engine restarted at the start of each run,
 * so no run sees an earlier one's output.
 */
#include "tests/fuzz/report_input.h"

#include <cstring>
#include <string>
#include <string_view>

#include "report/report.h"
#include "worksheet/html.h"

namespace sansu {

namespace {
std::string document;
}  // namespace

void host_document_write(const char* bytes, std::size_t length) { document.append(bytes, length); }
void host_report_note(const char*, std::size_t) {}

}  // namespace sansu

namespace sansu_fuzz {

namespace {

constexpr int most_files = 4;
const char* const file_names[most_files] = {"a.tsv", "b.csv", "-", "4-1/taro.tsv"};

}  // namespace

std::string run_report_input(const char* bytes, std::size_t length) {
  sansu::document.clear();
  sansu::report_start();
  std::string_view rest(bytes, length);
  // The first file is begun even for empty input, so the engine also meets an empty file.
  for (int f = 0; f < most_files && (f == 0 || !rest.empty()); ++f) {
    // The last file takes all that is left, further zero bytes included; "x", 0x00, "y" makes two
    // files.
    const std::size_t end = f == most_files - 1 ? std::string_view::npos : rest.find('\0');
    const std::string_view file = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!sansu::report_file_begin(file_names[f])) break;
    // In two pieces, so that a line is also cut between two reads.
    const std::size_t half = file.size() / 2;
    sansu::report_bytes(file.data(), half);
    sansu::report_bytes(file.data() + half, file.size() - half);
    sansu::report_file_end();
  }
  if (!sansu::report_has_answers()) return "";
  sansu::report_write();
  const std::string& d = sansu::document;
  if (d.rfind("<!DOCTYPE html>\n<html lang=\"ja\">", 0) != 0) return "the document does not begin as HTML";
  if (d.size() < 8 || d.compare(d.size() - 8, 8, "</html>\n") != 0) return "the document is not ended";
  // Plain UTF-8, line feeds allowed: nothing of the files' bytes comes
  // through unchecked.
  std::size_t line_start = 0;
  // Runs one step past the end so that text after the last line feed would be checked too.
  for (std::size_t i = 0; i <= d.size(); ++i) {
    if (i < d.size() && d[i] != '\n') continue;
    const std::string_view line(d.data() + line_start, i - line_start);
    if (!sansu::is_plain_utf8(line, static_cast<int>(line.size()) + 1)) {
      return "a line of the document is not plain UTF-8: " + std::string(line.substr(0, 80));
    }
    line_start = i + 1;
  }
  return "";
}

}  // namespace sansu_fuzz
