#pragma once

#include <cstdint>
#include <string_view>

#include "run/run_variables.h"

namespace convela {

// No download of records is this large: a file above it is not a record. It is not even read, so
// a stray huge file never makes memory grow; it gets the error line.
constexpr std::uint64_t kLargestFile = 256ull * 1024 * 1024;

// The stated length check: compares the record length that the leader states (bytes 1 to 5 of
// the record) with the record's size, so that a file that is no whole ISO 2709 record (cut, a web
// page, XML) is not converted. It is not the catalogue's limit on a converted record
// (kCatalogueLongestRecord, record/catalogue_limits.h). The size is the whole of MV for a file of
// one record, or one record of an export of several. A record ending with 1E 1D 0A may be one
// byte longer than stated; one ending with 1E 1D passes whatever its leader states. Trailing
// blanks are ignored when the ending is looked for, not in the size. Sets LNMV; true when the record may be converted.
bool stated_length_check(RunVariables& run, std::string_view record);

}  // namespace convela
