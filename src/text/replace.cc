/*
 * Replaces byte strings in a copy, leaving the arguments as they were.
 */
#include "text/replace.h"

namespace convela {

Text replace_every(const Text& t, const Text& p, const Text& r) {
  // An empty p would be found again at the same place without end.
  if (p.empty() || p.size() > t.size()) return t;
  Text out;
  out.reserve(t.size());
  size_t from = 0;
  for (size_t found = t.find(p); found != Text::npos; found = t.find(p, from)) {
    out.append(t, from, found - from);
    out += r;
    // Continues in t behind the match, so aaa with aa replaced by b gives ba.
    from = found + p.size();
  }
  out.append(t, from, Text::npos);
  return out;
}

Text replace_first(const Text& t, const Text& p, const Text& r) {
  if (p.empty() || p.size() > t.size()) return t;
  const size_t found = t.find(p);
  if (found == Text::npos) return t;
  Text out = t;
  out.replace(found, p.size(), r);
  return out;
}

}  // namespace convela
