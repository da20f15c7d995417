// Scanning a text for the few bytes a rule acts on, sixteen bytes at a time where the processor
// allows it: most bytes of a field are plain letters that a rule only copies.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace convela {

// The index of the first byte at or after `from` that is `a` or `b`; the text's size if none is.
std::size_t find_either(std::string_view t, std::size_t from, char a, char b);
// The index of the first control byte (below 20, or 7F) at or after `from`, or of the first that
// is `a` or `b`; the text's size if none is.
std::size_t find_control_or(std::string_view t, std::size_t from, char a, char b);

// The index of the first byte at or after `from` that is `first` followed by `second`; the
// text's size if none is.
std::size_t find_pair(std::string_view t, std::size_t from, char first, char second);

// The index of the first byte of data[i, size) above 7F (outside ASCII), or `size`. Inline, for
// the loops that look at the bytes after it one by one.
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

}  // namespace convela
