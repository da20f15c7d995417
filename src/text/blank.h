#pragma once

#include <string_view>

#include "text/text.h"
#include "text/trim.h"

namespace convela {

// Whether the text after its first byte is made only of 20, 09, 0A and 0D.
bool rest_is_blank(std::string_view t);

// A text is blank when it is made only of 20, 09, 0A and 0D (the empty text too). Most texts
// looked at are fields, told by their first byte: inline.
inline bool is_blank(std::string_view t) {
  return t.empty() || (is_white(t[0]) && rest_is_blank(t));
}

}  // namespace convela
