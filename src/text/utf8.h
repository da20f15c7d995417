// UTF-8, read strictly: typed keys, texts shown on the screen, and the characters of a record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
// nothing above U+10FFFF, no sequence cut short).
bool is_well_formed_utf8(std::string_view bytes);

}  // namespace convela
