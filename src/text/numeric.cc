#include "text/numeric.h"

#include "text/trim.h"

namespace convela {

double numeric_value(const Text& t) {
  size_t i = 0;
  while (i < t.size() && is_white(t[i])) ++i;
  double sign = 1;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') sign = -1;
    ++i;
  }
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
