/*
 * Shifts ASCII letters by arithmetic, independent of locale; the copying form uses the in-place
 * one.
 */
#include "text/upper_case.h"

namespace convela {

void upper_case(Text& t) {
  for (char& c : t) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

Text upper_cased(const Text& t) {
  Text out = t;
  upper_case(out);
  return out;
}

}  // namespace convela
