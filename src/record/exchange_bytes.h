// The bytes of the ISO 2709 exchange format and of UNIMARC's non-sorting marks.
#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

inline constexpr std::string_view kSubfieldDelimiter = "\x1F";
inline constexpr std::string_view kFieldTerminator = "\x1E";
inline constexpr std::string_view kRecordTerminator = "\x1D";
inline constexpr std::string_view kNonSortingBegin = "\xC2\x88";  // NSB, opens a leading article
inline constexpr std::string_view kNonSortingEnd = "\xC2\x89";    // NSE, closes it

constexpr long long kLeaderLength = 24;
constexpr long long kDirectoryEntryLength = 12;

// The pair 1F x: the subfield delimiter followed by the subfield code x.
inline Text pair(char code) { return Text(kSubfieldDelimiter) + code; }

}  // namespace convela
