// The record variables: AREE sets them afresh for each record; nothing in them carries meaning to
// the next. Their buffers are kept from record to record, so that converting a record allocates
// nothing once they have grown to the largest record seen.
#pragma once

#include <string_view>
#include <vector>

#include "record/output_record.h"
#include "text/text.h"

namespace convela {

struct RecordVariables {
  // Leader and directory of the input record.
  double INDBASE = 0;                  // base address of data B
  double NINDIR = 0;                   // number of directory entries, (B - 25) / 12, maybe fractional
  std::vector<std::string_view> SKIND; // the 12-byte directory entries, in directory order
  long long NNSOG = 0;                 // subject counter: the record's subject fields are 1, 2, ...
  // The output record: each element, field 021 and 022 included, is put into it as it is filled.
  OutputRecord ISIS;

  // Working buffers, reused: a field text that had to be brought back to the classic form, the
  // output field a rule builds, and the shelf-mark text of the added fields.
  Text classic;
  Text built;
  Text shelf_mark;
};

// The entry count n: NINDIR cut toward zero.
inline long long entry_count(const RecordVariables& rec) { return cut_toward_zero(rec.NINDIR); }

}  // namespace convela
