// Scanning a text for the few bytes a rule acts on, sixteen bytes at a time where the processor
// allows it: most bytes of a field are plain letters that a rule only copies.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#endif

namespace convela {

#if defined(__SSE2__)
// The `n` bytes at `data` (at most sixteen) as the first of sixteen, the rest 0, read without a
// byte past them: the last bytes of a text, looked at like the sixteen before them.
inline __m128i load_short(const char* data, std::size_t n) {
  if (n >= 8) {
    std::uint64_t low, high;
    std::memcpy(&low, data, 8);
    std::memcpy(&high, data + n - 8, 8);  // bytes n - 8 to n - 1: those from 8 on are kept
    high = n == 8 ? 0 : high >> (8 * (16 - n));
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  }
  std::uint64_t low = 0;
  if (n >= 4) {  // two reads of four that meet or overlap, the same bytes where they do
    std::uint32_t first, last;
    std::memcpy(&first, data, 4);
    std::memcpy(&last, data + n - 4, 4);
    low = first | static_cast<std::uint64_t>(last) << (8 * (n - 4));
  } else if (n > 0) {
    const auto byte = [data](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])) << (8 * i); };
    low = byte(0) | byte(n / 2) | byte(n - 1);
  }
  return _mm_cvtsi64_si128(static_cast<long long>(low));
}
#endif

// The index of the first byte at or after `from` that is `a` or `b`; the text's size if none is.
std::size_t find_either(std::string_view t, std::size_t from, char a, char b);
// The index of the first control byte (below 20, or 7F) at or after `from`, or of the first that
// is `a` or `b`; the text's size if none is.
std::size_t find_control_or(std::string_view t, std::size_t from, char a, char b);

// The index of the first byte at or after `from` outside printable ASCII (20 to 7E), or of the
// first that is `a` or `b`; the text's size if none is.
std::size_t find_unprintable_or(std::string_view t, std::size_t from, char a, char b);
// Whether every byte of `t` is printable ASCII (20 to 7E).
inline bool is_printable_ascii(std::string_view t) { return find_unprintable_or(t, 0, '\x7F', '\x7F') == t.size(); }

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
  if (i < size) {
    // The last bytes, fewer than sixteen; the 0 after them has its high bit clear.
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(load_short(data + i, size - i)));
    return high != 0 ? i + static_cast<std::size_t>(__builtin_ctz(high)) : size;
  }
  return i;
#else
  while (i < size && static_cast<unsigned char>(data[i]) < 0x80) ++i;
  return i;
#endif
}

}  // namespace convela
