/*
 * Stops at the first byte that is_white does not take.
 */
#include "text/blank.h"

#include "text/trim.h"

namespace convela {

bool is_blank(std::string_view t) {
  for (char c : t) {
    if (!is_white(c)) return false;
  }
  return true;
}

}  // namespace convela
