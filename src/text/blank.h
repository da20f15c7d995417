#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// A value is blank when it is unset, or a text made only of 20, 09, 0A and 0D (the empty text too).
bool is_blank(std::string_view t);
inline bool is_blank(const Text& t) { return is_blank(std::string_view(t)); }
bool is_blank(const MaybeText& t);

}  // namespace convela
