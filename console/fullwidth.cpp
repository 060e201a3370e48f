/*
 * Compares a key's two Shift-JIS bytes with a few full-width forms and rewrites a match in place.
 */
#include <cstdint>

#include "console/console.h"
#include "console/keys.h"

namespace sansu {

void fold_fullwidth(typed_key& key) {
  if (key.length != 2) return;
  const auto lead = static_cast<unsigned char>(key.text[0]);
  const auto trail = static_cast<unsigned char>(key.text[1]);
  int ascii = 0;
  // Trail byte 0x53 gives '0' + 4, the key '4'.
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) ascii = '0' + (trail - 0x4F);  // ０ to ９
  if (lead == 0x81 && trail == 0x40) ascii = ' ';  // ideographic space
  if (lead == 0x81 && trail == 0x7C) ascii = '-';  // full-width minus, and the minus sign
  if (ascii == 0) return;
  // All three fields change together, because line_edit_key reads each of them.
  key.code = ascii;
  key.text[0] = static_cast<char>(ascii);
  key.length = 1;
}


}  // namespace sansu
