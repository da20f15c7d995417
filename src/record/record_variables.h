// The record variables: AREE creates them afresh for each record; nothing survives to the next.
#pragma once

#include <string_view>
#include <vector>

#include "text/text.h"

namespace convela {

struct RecordVariables {
  // Leader and directory of the input record.
  double INDBASE = 0;                  // base address of data B
  double NINDIR = 0;                   // number of directory entries, (B - 25) / 12, maybe fractional
  std::vector<std::string_view> SKIND; // the 12-byte directory entries, in directory order
  // Output tag and field data of each element: element k < n belongs to directory entry k,
  // element n to field 021, element n + 1 to field 022. Unset until a rule fills them.
  std::vector<MaybeText> ISISTAG;
  std::vector<MaybeText> ISISDATI;
  long long NNSOG = 0;                 // subject counter: the record's subject fields are 1, 2, ...
};

// The entry count n: NINDIR cut toward zero.
inline long long entry_count(const RecordVariables& rec) { return cut_toward_zero(rec.NINDIR); }

}  // namespace convela
