#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// "T trimmed": leading 20, 09, 0A, 0D go, and at the end only 20. A field text that ends with its
// terminator 1E therefore loses nothing at its end.
Text trimmed(const Text& t);
std::string_view trimmed_view(std::string_view t);
// "T left-trimmed": only the leading 20, 09, 0A, 0D go.
Text left_trimmed(const Text& t);
std::string_view left_trimmed_view(std::string_view t);
// "trailing blanks removed": only the trailing 20 go.
Text trailing_blanks_removed(const Text& t);

// The bytes that the trim, numeric and blank rules skip: 20, 09, 0A, 0D.
inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace convela
