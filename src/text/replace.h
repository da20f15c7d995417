#pragma once

#include "text/text.h"

namespace convela {

// "replace every P by R in T": scanned from the left, matches never overlap and R is never rescanned.
Text replace_every(const Text& t, const Text& p, const Text& r);
// "replace the first P by R in T": only the leftmost occurrence.
Text replace_first(const Text& t, const Text& p, const Text& r);

}  // namespace convela
