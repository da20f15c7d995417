#include "text/slice.h"

namespace convela {

std::string_view slice_view(std::string_view t, long long p, long long n) {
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

Text slice(const Text& t, long long p, long long n) { return Text(slice_view(t, p, n)); }

Text bytes_from_to(const Text& t, long long p, long long q) { return slice(t, p, q - p + 1); }

std::string_view from_position_view(std::string_view t, long long p) {
  return slice_view(t, p, static_cast<long long>(t.size()) + 1);
}

Text from_position(const Text& t, long long p) { return Text(from_position_view(t, p)); }

}  // namespace convela
