#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// "the numeric value of T": leading 20, 09, 0A, 0D skipped, one optional sign, then decimal digits
// with at most one decimal point, up to the first other byte; no digits give 0.
double numeric_value(std::string_view t);

}  // namespace convela
