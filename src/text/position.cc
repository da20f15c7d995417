#include "text/position.h"

namespace convela {

long long position(std::string_view p, std::string_view t) {
  // An empty p must be caught here: find would report it at offset 0, giving position 1.
  if (p.empty() || p.size() > t.size()) return 0;
  const size_t found = t.find(p);
  return found == std::string_view::npos ? 0 : static_cast<long long>(found) + 1;
}

}  // namespace convela
