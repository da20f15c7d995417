#pragma once

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace convela {

// "the numeric value of T": leading 20, 09, 0A, 0D skipped, one optional sign, then decimal digits
// with at most one decimal point, up to the first other byte; no digits give 0.
double numeric_value(std::string_view t);

// The numeric value of the five bytes of `t` from index `at` (fewer where `t` ends first), as
// numeric_value reads them. Five digits, as every sound record has for its length and its base
// address, are read at once.
inline double numeric_value_of_five(std::string_view t, std::size_t at) {
  if (at + 5 <= t.size()) {
    const auto digit = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(t[at + i]) - '0'); };
    if (digit(0) < 10 && digit(1) < 10 && digit(2) < 10 && digit(3) < 10 && digit(4) < 10) {
      return digit(0) * 10000 + digit(1) * 1000 + digit(2) * 100 + digit(3) * 10 + digit(4);
    }
  }
  return numeric_value(at < t.size() ? t.substr(at, 5) : std::string_view());
}

}  // namespace convela
