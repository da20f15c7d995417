#include "text/numeric.h"

#include <cstdint>

#include "text/trim.h"

namespace convela {

double numeric_value(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && is_white(t[i])) ++i;
  double sign = 1;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') sign = -1;
    ++i;
  }
  // The common case, a few digits and nothing more, is read as a whole number (up to 15 digits
  // it is exactly the value the digit-by-digit reading below gives).
  std::uint64_t digits = 0;
  const size_t start = i;
  while (i < t.size() && i - start < 15 && t[i] >= '0' && t[i] <= '9') {
    digits = digits * 10 + static_cast<std::uint64_t>(t[i] - '0');
    ++i;
  }
  if (i == t.size() || ((t[i] < '0' || t[i] > '9') && t[i] != '.')) {
    return sign * static_cast<double>(digits);
  }
  i = start;
  double whole = 0;
  double fraction = 0;
  double scale = 1;
  bool after_point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.' && !after_point) {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      if (after_point) {
        scale /= 10;
        fraction += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else {
      break;
    }
  }
  return sign * (whole + fraction);
}

}  // namespace convela
