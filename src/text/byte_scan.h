// Scanning a text for the few bytes a rule acts on, sixteen bytes at a time where the processor
// allows it: most bytes of a field are plain letters that a rule only copies.
#pragma once

#include <cstddef>
#include <string_view>

namespace convela {

// The index of the first byte at or after `from` that is `a` or `b`; the text's size if none is.
std::size_t find_either(std::string_view t, std::size_t from, char a, char b);
// The index of the first control byte (below 20, or 7F) at or after `from`, or of the first that
// is `a` or `b`; the text's size if none is.
std::size_t find_control_or(std::string_view t, std::size_t from, char a, char b);

}  // namespace convela
