// Test-only: the replace rule written as whole-text replacements, as the reference forms of the
// character conversion and the mapping rules use it (tests/support/chained_*.h). The program
// replaces in one pass as it goes and never calls these.
#pragma once

#include "text/text.h"

namespace convela {

// "replace every P by R in T": scanned from the left, matches never overlap and R is never rescanned.
inline Text replace_every(const Text& t, const Text& p, const Text& r) {
  if (p.empty() || p.size() > t.size()) return t;
  Text out;
  out.reserve(t.size());
  size_t from = 0;
  for (size_t found = t.find(p); found != Text::npos; found = t.find(p, from)) {
    out.append(t, from, found - from);
    out += r;
    from = found + p.size();
  }
  out.append(t, from, Text::npos);
  return out;
}

// "replace the first P by R in T": only the leftmost occurrence.
inline Text replace_first(const Text& t, const Text& p, const Text& r) {
  if (p.empty() || p.size() > t.size()) return t;
  const size_t found = t.find(p);
  if (found == Text::npos) return t;
  Text out = t;
  out.replace(found, p.size(), r);
  return out;
}

}  // namespace convela
