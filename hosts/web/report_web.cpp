// The class report in the web page: the same engine as `sansu --report`,
// given the files a teacher dropped or chose (hosts/web/report.js), its
// document handed to the page's script a buffer at a time. Nothing leaves
// the device.
#include <emscripten.h>

#include <cstddef>
#include <cstring>
#include <string_view>

#include "report/report.h"

namespace sansu {

namespace {

// The files' names, kept for the document: the engine keeps views of them.
constexpr std::size_t name_room = 256 * 1024;
char names[name_room];
std::size_t names_used = 0;
// Where the script writes each chunk of a file (and a file's name).
char chunk[1 << 16];

// clang-format off
EM_JS(void, page_report_note, (const char* text, int length), {
  Module.reportNotes.push(new TextDecoder().decode(HEAPU8.subarray(text, text + length)));
});
// clang-format on

}  // namespace

void host_report_note(const char* text, std::size_t length) {
  page_report_note(text, static_cast<int>(length));
}

}  // namespace sansu

// Where the script writes a file's name, then its bytes, a chunk at a time.
extern "C" EMSCRIPTEN_KEEPALIVE char* sansu_report_chunk() { return sansu::chunk; }
extern "C" EMSCRIPTEN_KEEPALIVE int sansu_report_chunk_size() {
  return static_cast<int>(sizeof sansu::chunk);
}

extern "C" EMSCRIPTEN_KEEPALIVE void sansu_report_start() {
  sansu::names_used = 0;
  sansu::report_start();
}

// A file named by the chunk's first `length` bytes; 0 when no more files
// can be taken (the engine has said so).
extern "C" EMSCRIPTEN_KEEPALIVE int sansu_report_file(int length) {
  using namespace sansu;
  auto size = static_cast<std::size_t>(length);
  if (size > name_room - names_used) size = name_room - names_used;
  std::memcpy(names + names_used, chunk, size);
  const std::string_view name(names + names_used, size);
  names_used += size;
  return report_file_begin(name) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void sansu_report_bytes(int length) {
  sansu::report_bytes(sansu::chunk, static_cast<std::size_t>(length));
}

extern "C" EMSCRIPTEN_KEEPALIVE void sansu_report_file_end() { sansu::report_file_end(); }

// The document; 0 when no answer could be read from any file.
extern "C" EMSCRIPTEN_KEEPALIVE int sansu_report_write() {
  if (!sansu::report_has_answers()) return 0;
  sansu::report_write();
  return 1;
}
