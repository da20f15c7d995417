#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// A text is blank when it is made only of 20, 09, 0A and 0D (the empty text too).
bool is_blank(std::string_view t);

}  // namespace convela
