#pragma once

#include <array>

namespace convela {

// One accented letter: its UTF-8 bytes C3 xx and the single byte each target reads.
struct LetterRow {
  unsigned char second_byte;  // the byte after C3
  unsigned char isismarc;     // ISO 8859-1
  int cdsisis;                // the CDS/ISIS code, or -1 where the two bytes stay
};

// The 49 rows, in the order they are applied.
extern const std::array<LetterRow, 49> kLetterTable;

}  // namespace convela
