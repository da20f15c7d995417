/*
 * Finishes is_blank's scan, stopping at the first non-white byte.
 */
#include "text/blank.h"

#include "text/trim.h"

namespace convela {

bool rest_is_blank(std::string_view t) {
  // One byte or none gives true.
  for (size_t i = 1; i < t.size(); ++i) {
    if (!is_white(t[i])) return false;
  }
  return true;
}

}  // namespace convela
