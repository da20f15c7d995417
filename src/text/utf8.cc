#include "text/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, code = b0 & 0x07u;
    low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Sequence::Incomplete, i, 0};
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {};
    code = (code << 6) | (b & 0x3Fu);
  }
  return {Utf8Sequence::Valid, length, code};
}

namespace {

// The index of the first byte at or after `i` above 7F, or `size`: sixteen bytes at a time.
inline std::size_t past_ascii(const char* data, std::size_t i, std::size_t size) {
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    const auto high = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
    if (high != 0) return i + static_cast<std::size_t>(__builtin_ctz(high));
  }
#endif
  while (i < size && static_cast<unsigned char>(data[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool is_well_formed_utf8(std::string_view bytes) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  // Plain ASCII is skipped in bulk (most of a record is), then the characters after it one by one.
  for (std::size_t i = past_ascii(data, 0, size); i < size; i = past_ascii(data, i, size)) {
    do {
      const auto lead = static_cast<unsigned char>(data[i]);
      // A two-byte letter, the common case (accented letters, the non-sorting marks, Cyrillic).
      if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size &&
          (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80) {
        i += 2;
        continue;
      }
      const Utf8Sequence sequence = utf8_sequence(bytes.substr(i));
      if (sequence.status != Utf8Sequence::Valid) return false;
      i += sequence.length;
    } while (i < size && static_cast<unsigned char>(data[i]) >= 0x80);
  }
  return true;
}

std::string utf8_of(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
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
