// Today's national-catalogue exports differ from the classic UNIMARC picture in two ways; each
// field text is brought back to the classic form as it is read from the record, before any rule
// looks at it. A text already in the classic form comes back unchanged.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace convela {

// - The non-sorting marks C2 98 and C2 9C (the MARC 21 convention) become NSB C2 88 and NSE C2 89.
// - A base letter followed by one combining mark (grave CC 80, acute CC 81, circumflex CC 82,
//   tilde CC 83, diaeresis CC 88, cedilla CC A7) that together make one of the accented letters
//   of the character table becomes that letter's precomposed form (e CC 80 gives C3 A8). A
//   further mark after the pair stays; every other sequence is left as it is.
Text in_classic_form(std::string_view field);

// The second byte (after C3) of the table letter that a base letter and a combining mark make,
// the mark given by its second byte (after CC); 0 when they make none.
unsigned char precomposed_letter(unsigned char base, unsigned char mark);
// The same without a copy where nothing changes: `field` itself when it is in the classic form
// already, otherwise a view of `buffer`, which then holds the changed text.
std::string_view in_classic_form(std::string_view field, Text& buffer);

// Whether the character that begins at text[i] is one the classic form may change: a MARC 21
// non-sorting mark (C2 98, C2 9C) or a combining mark beginning with CC. A text none of whose
// characters is one comes back unchanged, and so does every part of it.
inline bool changes_in_classic_form(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead == 0xCC) return true;
  return lead == 0xC2 && i + 1 < text.size() && (text[i + 1] == '\x98' || text[i + 1] == '\x9C');
}

}  // namespace convela
