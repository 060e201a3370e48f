// Writing the worksheet's document: UTF-8 text gathered in a fixed buffer
// and handed to the host a buffer at a time.
//
// The worksheet's sources are compiled as they are written, in UTF-8,
// without the code page 932 rewrite the console's sources get: the document
// is a web page, and a web page is UTF-8. Nothing here takes text from the
// console's slots (which hold code page 932): numbers are written from their
// values, the full-width digits as UTF-8 directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sansu {

// The document's bytes gathered before they go to the host, a large block
// at a time.
struct html_buffer {
  char bytes[65536];
  std::size_t length;
};
extern html_buffer html_gathered;

// Appends bytes, handing what is gathered to the host when it is full.
void html_put(const char* bytes, std::size_t length);

// Inline, so that the copy of a piece the program writes, whose length the
// compiler knows, is a move or two where the piece fits the buffer, as
// most do.
inline void html_text(std::string_view text) {
  if (text.size() <= sizeof html_gathered.bytes - html_gathered.length) {
    std::memcpy(html_gathered.bytes + html_gathered.length, text.data(), text.size());
    html_gathered.length += text.size();
    return;
  }
  html_put(text.data(), text.size());
}
// Text with &, <, >, " and ' written as character references, for element
// content and attribute values alike.
void html_escaped(std::string_view text);
// A number in ASCII digits ("-12").
void html_number(std::int64_t value);
// A length given in tenths of a millimetre, in CSS: "6.4mm", "70mm".
void html_mm(int tenths);
// Hands what is gathered to the host.
void html_flush();

// True when text is well-formed UTF-8 with no control characters and no
// more than max_characters characters.
bool is_plain_utf8(std::string_view text, int max_characters);

// What keeps a text from being a sheet's title, the first found in this
// order: bytes that are no UTF-8; a control character; a character that
// shows nothing and changes the text around it (a mark or override of
// direction, a zero-width space or joiner, a byte order mark, a line or
// paragraph separator); more than max_characters characters; nothing but
// spaces (an empty text included).
enum title_fault : std::uint8_t {
  title_fine,
  title_not_utf8,
  title_control,
  title_invisible,
  title_too_long,
  title_blank,
};
title_fault check_title(std::string_view text, int max_characters);

}  // namespace sansu
