// Names and record numbers as the report, the run list and the screen show them: no byte of a
// file's name or of a record's 001 can start a line of its own or drive a terminal there.
#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// `name` appended to `out` with its control bytes (below 20, and 7F) as "?".
void append_shown_name(Text& out, std::string_view name);
// A record's 001 as the report names it: a control byte as "?", at most `most` bytes (a letter
// that would be cut is left out whole), then "..." when it was longer.
void append_shown_id(Text& out, std::string_view record_id, std::size_t most = 40);

}  // namespace convela
