#include "record/whole_record_look.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "record/export_form.h"
#include "text/utf8.h"

namespace convela {

namespace {

// Where the characters to change stand, as they are met.
struct Changes {
  std::size_t first;
  std::size_t last = 0;

  void note(std::size_t at) {
    first = std::min(first, at);
    last = std::max(last, at);
  }
};

// The bytes from `from` to `to`, looked at character by character.
bool one_by_one(std::string_view record, std::size_t from, std::size_t to, Changes& changes) {
  return is_well_formed_utf8(record.substr(from, to - from), [&](std::size_t k) {
    if (changes_in_classic_form(record, from + k)) changes.note(from + k);
  });
}

}  // namespace

WholeRecordLook look_at_whole_record(std::string_view record) {
  const std::size_t size = record.size();
  Changes changes{size};
  std::size_t i = 0;
#if defined(__SSE2__)
  const char* const data = record.data();
  const auto byte = [](int b) { return _mm_set1_epi8(static_cast<char>(b)); };
  while (i + 16 <= size) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (high == 0) {
      i += 16;
      continue;
    }
    // The leads of two-byte characters (C2 to DF) and the continuation bytes (80 to BF).
    const __m128i from_c2 = _mm_sub_epi8(v, byte(0xC2));
    const auto leads = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(from_c2, byte(0x1D)), from_c2)));
    const auto continuations = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, byte(0xC0)), byte(0x80))));
    // A lead in the last byte is taken with the next sixteen, its continuation with it.
    const std::size_t taken = (leads >> 15) != 0 ? 15 : 16;
    const unsigned within = (1u << taken) - 1u;
    const unsigned whole = leads & within & 0x7FFFu;
    if ((continuations & within) == (whole << 1) && (high & within) == (whole | (whole << 1))) {
      // Every byte above 7F here is a whole character of two bytes: the marks C2 98 and C2 9C and
      // the combining marks (CC) among them are the ones to change.
      const __m128i next = _mm_srli_si128(v, 1);
      const __m128i marks = _mm_and_si128(
          _mm_cmpeq_epi8(v, byte(0xC2)),
          _mm_or_si128(_mm_cmpeq_epi8(next, byte(0x98)), _mm_cmpeq_epi8(next, byte(0x9C))));
      const unsigned to_change =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marks, _mm_cmpeq_epi8(v, byte(0xCC))))) & whole;
      if (to_change != 0) {
        changes.note(i + static_cast<std::size_t>(__builtin_ctz(to_change)));
        changes.note(i + 31 - static_cast<std::size_t>(__builtin_clz(to_change)));
      }
      i += taken;
      continue;
    }
    // Longer characters, or bytes of none: the run of bytes above 7F, one character at a time.
    // No character reaches across a byte below 80.
    i += static_cast<std::size_t>(__builtin_ctz(high));
    std::size_t end = i;
    while (end < size && static_cast<unsigned char>(data[end]) >= 0x80) ++end;
    if (!one_by_one(record, i, end, changes)) return WholeRecordLook{false, 0, size};
    i = end;
  }
#endif
  if (!one_by_one(record, i, size, changes)) return WholeRecordLook{false, 0, size};
  return WholeRecordLook{true, changes.first, changes.first < size ? changes.last + 1 : changes.first};
}

}  // namespace convela
