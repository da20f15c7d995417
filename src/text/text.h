// Texts are byte strings: positions are 1-based, lengths count bytes, nothing is decoded.
#pragma once

#include <cmath>
#include <string>

namespace convela {

using Text = std::string;

// Numbers are whole or fractional; where one serves as a count, index, position or length it is
// cut toward zero. Values beyond what a long long holds are clamped, never undefined.
inline long long cut_toward_zero(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = 9.0e18;
  if (value >= kMax) return static_cast<long long>(kMax);
  if (value <= -kMax) return -static_cast<long long>(kMax);
  return static_cast<long long>(std::trunc(value));
}

}  // namespace convela
