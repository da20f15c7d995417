#pragma once

#include <cstdint>

#include "platform/file_system.h"
#include "run/run_variables.h"

namespace convela {

// No download of records is this large: a file above it is not read at all, so a stray huge file
// never makes memory grow.
constexpr std::uint64_t kLargestFile = 256ull * 1024 * 1024;

// Reads the current file into MV: DIMFILE of the current file blanks, over which as many bytes of
// NF (nothing when it could not be opened) are read from its first byte. Returns false when the
// file yielded fewer bytes than the listing gave (it shrank, or a read failed): blanks in place of
// missing bytes are not a record.
bool LEGGI(RunVariables& run, ReadableFile* NF);

}  // namespace convela
