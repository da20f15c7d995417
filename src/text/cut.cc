/*
 * Makes a whole number of a double, settling NaN and out-of-range values before the cast, whose
 * result would otherwise be undefined; 9.0e18 lies just below 2^63.
 */
#include "text/text.h"

#include <cmath>
#include <limits>

namespace convela {

long long cut_toward_zero(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = 9.0e18;
  if (value >= kMax) return static_cast<long long>(kMax);
  if (value <= -kMax) return -static_cast<long long>(kMax);
  return static_cast<long long>(std::trunc(value));
}

}  // namespace convela
