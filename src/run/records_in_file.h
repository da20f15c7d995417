#pragma once

#include <string_view>
#include <vector>

#include "text/text.h"

namespace convela {

// A catalogue's export may hold several records in one file. When the file, read from its start,
// is an unbroken sequence of at least two records (each record's stated length, five digits in
// leader bytes 1 to 5, ends exactly on a record terminator 1D; the next starts right after it, or
// after one CR LF or one LF), gives each record without its line end. Every other file is one
// record: gives the whole file.
std::vector<std::string_view> records_in_file(const Text& file);

}  // namespace convela
