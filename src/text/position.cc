#include "text/position.h"

namespace convela {

long long position(const Text& p, const Text& t) {
  if (p.empty() || p.size() > t.size()) return 0;
  const size_t found = t.find(p);
  return found == Text::npos ? 0 : static_cast<long long>(found) + 1;
}

}  // namespace convela
