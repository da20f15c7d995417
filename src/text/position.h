#pragma once

#include "text/text.h"

namespace convela {

// "the position of P in T": 1-based position of the first occurrence of P, searched from the left;
// 0 when P does not occur, is empty or is longer than T.
long long position(const Text& p, const Text& t);

}  // namespace convela
