#include "text/upper_case.h"

namespace convela {

Text upper_cased(const Text& t) {
  Text out = t;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace convela
