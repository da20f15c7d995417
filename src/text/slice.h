#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// "n bytes from position p of T": p >= 1 starts at offset p - 1, p = 0 at offset 0, a negative p at
// offset L + p (0 when that is negative). Empty when the start is at or past the end or n <= 0;
// fewer than n bytes when fewer are left. Never fails.
inline std::string_view slice_view(std::string_view t, long long p, long long n) {
  const long long length = static_cast<long long>(t.size());
  long long offset = 0;
  if (p >= 1) {
    offset = p - 1;
  } else if (p < 0) {
    offset = length + p < 0 ? 0 : length + p;
  }
  if (n <= 0 || offset >= length) return {};
  const long long left = length - offset;
  return t.substr(static_cast<size_t>(offset), static_cast<size_t>(n < left ? n : left));
}
Text slice(const Text& t, long long p, long long n);

// "T from position p to its end".
std::string_view from_position_view(std::string_view t, long long p);
Text from_position(const Text& t, long long p);

}  // namespace convela
