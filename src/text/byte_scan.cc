#include "text/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace convela {

namespace {

// The index of the first byte at or after `from` that `found_in` marks in its sixteen bytes (a
// bit each) or, without SSE2, that `is` takes (given where the byte is); the text's size if none
// is. `after` bytes past the text may be read: the one after the last, for a look at pairs.
template <typename SixteenBytes, typename OneByte>
std::size_t first_marked(std::string_view t, std::size_t from, std::size_t after, SixteenBytes found_in,
                         OneByte is) {
  const char* const data = t.data();
  const std::size_t size = t.size();
  std::size_t i = from;
#if defined(__SSE2__)
  (void)is;
  for (; i + 16 <= size; i += 16) {
    const unsigned found = found_in(data + i);
    if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(found));
  }
  if (i >= size) return size;
  unsigned found;
  if (size >= 16) {
    // The last sixteen bytes, of which those before i were looked at already.
    const std::size_t last = size - 16;
    found = found_in(data + last) >> (i - last) << (i - last);
    i = last;
  } else {
    // Fewer than sixteen, with the bytes that may be read after them, then 0s: the marks of the
    // bytes past the text are let go.
    alignas(16) char copy[32] = {};
    _mm_store_si128(reinterpret_cast<__m128i*>(copy), load_short(data + i, size - i + after));
    found = found_in(copy) & ((1u << (size - i)) - 1u);
  }
  return found != 0 ? i + static_cast<std::size_t>(__builtin_ctz(found)) : size;
#else
  (void)found_in;
  (void)after;
  for (; i < size; ++i) {
    if (is(data + i)) return i;
  }
  return size;
#endif
}

}  // namespace

std::size_t find_either(std::string_view t, std::size_t from, char a, char b) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const auto found_in = [&](const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb))));
  };
#else
  const auto found_in = [](const char*) { return 0u; };
#endif
  return first_marked(t, from, 0, found_in, [a, b](const char* at) { return *at == a || *at == b; });
}

std::size_t find_control_or(std::string_view t, std::size_t from, char a, char b) {
  const auto is = [a, b](const char* at) {
    const char c = *at;
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F' || c == a || c == b;
  };
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const __m128i below_blank = _mm_set1_epi8(0x1F);
  const __m128i del = _mm_set1_epi8(0x7F);
  const auto found_in = [&](const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // v <= 1F, unsigned: the larger of the two is 1F.
    const __m128i control =
        _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, below_blank), below_blank), _mm_cmpeq_epi8(v, del));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)))));
  };
#else
  const auto found_in = [](const char*) { return 0u; };
#endif
  return first_marked(t, from, 0, found_in, is);
}

std::size_t find_unprintable_or(std::string_view t, std::size_t from, char a, char b) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(0x20);
  const __m128i del = _mm_set1_epi8(0x7F);
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const auto found_in = [&](const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Below 20 as a signed byte: the control bytes, and every byte from 80 on.
    const __m128i unprintable = _mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, del));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(unprintable, _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)))));
  };
#else
  const auto found_in = [](const char*) { return 0u; };
#endif
  const auto is = [a, b](const char* at) {
    const auto c = static_cast<unsigned char>(*at);
    return c < 0x20 || c > 0x7E || *at == a || *at == b;
  };
  return first_marked(t, from, 0, found_in, is);
}

std::size_t find_pair(std::string_view t, std::size_t from, char first, char second) {
  if (t.size() < 2) return t.size();
  // The places a pair can start at: every byte but the last, each read with the byte after it.
  const std::string_view starts = t.substr(0, t.size() - 1);
#if defined(__SSE2__)
  const __m128i v1 = _mm_set1_epi8(first);
  const __m128i v2 = _mm_set1_epi8(second);
  const auto found_in = [&](const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v, v1), _mm_cmpeq_epi8(next, v2))));
  };
#else
  const auto found_in = [](const char*) { return 0u; };
#endif
  const std::size_t at = first_marked(starts, from, 1, found_in,
                                      [first, second](const char* p) { return p[0] == first && p[1] == second; });
  return at < starts.size() ? at : t.size();
}

}  // namespace convela
