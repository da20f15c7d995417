#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// "the position of P in T": 1-based position of the first occurrence of P, searched from the left;
// 0 when P does not occur, is empty or is longer than T.
long long position(std::string_view p, std::string_view t);

}  // namespace convela
