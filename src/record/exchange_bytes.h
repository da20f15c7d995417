// The bytes of the ISO 2709 exchange format and of UNIMARC's non-sorting marks.
#pragma once

#include "text/text.h"

namespace convela {

inline const Text kSubfieldDelimiter = "\x1F";
inline const Text kFieldTerminator = "\x1E";
inline const Text kRecordTerminator = "\x1D";
inline const Text kNonSortingBegin = "\xC2\x88";  // NSB, opens a leading article
inline const Text kNonSortingEnd = "\xC2\x89";    // NSE, closes it

constexpr long long kLeaderLength = 24;
constexpr long long kDirectoryEntryLength = 12;

// The pair 1F x: the subfield delimiter followed by the subfield code x.
inline Text pair(char code) { return kSubfieldDelimiter + code; }

}  // namespace convela
