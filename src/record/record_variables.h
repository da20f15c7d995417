// The record variables: AREE creates them afresh for each record; nothing survives to the next.
#pragma once

#include <vector>

#include "text/text.h"

namespace convela {

struct RecordVariables {
  // Leader and directory of the input record.
  double INDBASE = 0;        // base address of data B
  double NINDIR = 0;         // number of directory entries, (B - 25) / 12, possibly fractional
  std::vector<Text> SKIND;   // the 12-byte directory entries; index 0 unused, 1 to n
  // Output tag and field data of each element; index 0 unused, 1 to n + 2. Unset until a rule
  // fills them; element n + 1 is field 021, element n + 2 field 022.
  std::vector<MaybeText> ISISTAG;
  std::vector<MaybeText> ISISDATI;
  long long X = 0;           // position in MV of the directory entry being read
  long long IN = 0;          // index of the current element
  Text TAG;                  // tag of the current entry
  double LUNG = 0;           // field length of the current entry
  double IND = 0;            // starting position of the current entry plus 1

  // Assembly of the output record.
  Text INDICE;               // the directory under construction
  Text RECDATI;              // the data area, then the whole record
  long long INIZIO = 0;      // running start position of the next field
};

// The entry count n: NINDIR cut toward zero.
long long entry_count(const RecordVariables& rec);

}  // namespace convela
