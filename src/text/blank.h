#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// Whether the text after its first byte is made only of 20, 09, 0A and 0D.
bool rest_is_blank(std::string_view t);

// A text is blank when it is made only of 20, 09, 0A and 0D (the empty text too). Most texts
// looked at are fields, told by their first byte: inline.
inline bool is_blank(std::string_view t) {
  if (t.empty()) return true;
  const char first = t[0];
  return (first == ' ' || first == '\t' || first == '\n' || first == '\r') && rest_is_blank(t);
}

}  // namespace convela
