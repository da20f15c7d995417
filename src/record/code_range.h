// A range of code points, first to last, as the generated Unicode tables list them.
#pragma once

#include <algorithm>
#include <iterator>

namespace convela {

struct CodeRange {
  char32_t first, last;
};

// Whether `code` lies in one of `ranges`, which are in order and do not overlap.
template <std::size_t N>
constexpr bool in_ranges(const CodeRange (&ranges)[N], char32_t code) {
  const CodeRange* const after = std::upper_bound(
      std::begin(ranges), std::end(ranges), code, [](char32_t c, const CodeRange& r) { return c < r.first; });
  return after != std::begin(ranges) && code <= std::prev(after)->last;
}

}  // namespace convela
