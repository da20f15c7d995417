#include "text/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace convela {

std::size_t find_either(std::string_view t, std::size_t from, char a, char b) {
  const char* const data = t.data();
  const std::size_t size = t.size();
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const auto found_in = [&](std::size_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))));
  };
  for (; i + 16 <= size; i += 16) {
    const unsigned found = found_in(i);
    if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(found));
  }
  if (i < size && size >= 16) {
    // The last sixteen bytes, of which those before i were looked at already.
    const std::size_t last = size - 16;
    const unsigned found = found_in(last) >> (i - last) << (i - last);
    return found != 0 ? last + static_cast<std::size_t>(__builtin_ctz(found)) : size;
  }
#endif
  for (; i < size; ++i) {
    if (data[i] == a || data[i] == b) return i;
  }
  return size;
}

std::size_t find_non_ascii(std::string_view t, std::size_t from) {
  const char* const data = t.data();
  const std::size_t size = t.size();
  std::size_t i = from;
#if defined(__SSE2__)
  const auto found_in = [&](std::size_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    return static_cast<unsigned>(_mm_movemask_epi8(v));  // the high bit of each byte
  };
  for (; i + 16 <= size; i += 16) {
    const unsigned found = found_in(i);
    if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(found));
  }
  if (i < size && size >= 16) {
    const std::size_t last = size - 16;
    const unsigned found = found_in(last) >> (i - last) << (i - last);
    return found != 0 ? last + static_cast<std::size_t>(__builtin_ctz(found)) : size;
  }
#endif
  for (; i < size; ++i) {
    if (static_cast<unsigned char>(data[i]) >= 0x80) return i;
  }
  return size;
}

}  // namespace convela
