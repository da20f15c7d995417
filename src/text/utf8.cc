/*
 * Converts between code points and UTF-8 bytes. Reading takes the length, the top bits and the
 * second byte's range from the first byte, then adds six bits per following byte.
 */
#include "text/utf8.h"

namespace convela {

Utf8Sequence utf8_sequence(std::string_view bytes) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t code = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, code = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, code = b0 & 0x0Fu;
    // After E0, a second byte below A0 would be overlong; after ED, one above 9F would give a
    // surrogate.
    low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07u;
    // F0 below 90 would fit three bytes; F4 above 8F would pass U+10FFFF.
    low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Reached only when the bytes so far were in range; length is then the count present.
    if (i >= bytes.size()) return {Utf8Sequence::Incomplete, i, 0};
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {};
    // C3 A9: 3 shifted by six is C0, and 29 added makes E9.
    code = (code << 6) | (b & 0x3Fu);
  }
  return {Utf8Sequence::Valid, length, code};
}

std::string utf8_of(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

}  // namespace convela
