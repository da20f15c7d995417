// UTF-8, read strictly: typed keys, texts shown on the screen, and the characters of a record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/byte_scan.h"

namespace convela {

struct Utf8Sequence {
  enum Status {
    Valid,       // `length` bytes encode `code`
    Incomplete,  // the bytes end inside a sequence that is valid so far
    Invalid,     // the first byte starts or continues no valid sequence here
  } status = Invalid;
  std::size_t length = 1;
  char32_t code = 0;
};

// The sequence at the start of `bytes` (which must not be empty). Overlong forms, surrogates and
// code points above U+10FFFF are invalid.
Utf8Sequence utf8_sequence(std::string_view bytes);

std::string utf8_of(char32_t ch);

// Whether every byte of `bytes` belongs to a valid sequence (no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short). `each(i)` is told where each sequence above 7F
// begins, up to the first byte of none, where the look stops. Plain ASCII is skipped in bulk.
template <typename Each>
bool is_well_formed_utf8(std::string_view bytes, Each&& each) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  for (std::size_t i = past_ascii(data, 0, size); i < size; i = past_ascii(data, i, size)) {
    // The characters after the ASCII, one by one.
    do {
      const auto lead = static_cast<unsigned char>(data[i]);
      // A two-byte letter, the common case (accented letters, the non-sorting marks, Cyrillic).
      if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size &&
          (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80) {
        each(i);
        i += 2;
        continue;
      }
      const Utf8Sequence sequence = utf8_sequence(bytes.substr(i));
      if (sequence.status != Utf8Sequence::Valid) return false;
      each(i);
      i += sequence.length;
    } while (i < size && static_cast<unsigned char>(data[i]) >= 0x80);
  }
  return true;
}

inline bool is_well_formed_utf8(std::string_view bytes) {
  return is_well_formed_utf8(bytes, [](std::size_t) {});
}

}  // namespace convela
