// The record variables: AREE sets them afresh for each record; nothing in them carries meaning to
// the next. Their buffers are kept from record to record, so that converting a record allocates
// nothing once they have grown to the largest record seen.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "record/output_record.h"
#include "record/refusal.h"
#include "record/shelf_mark.h"
#include "text/text.h"

namespace convela {

struct RecordVariables {
  // Leader and directory of the input record.
  double INDBASE = 0;                  // base address of data B
  std::size_t whole_base = 0;          // the same when it is a whole number, as it is in sound records; 0 when not
  double NINDIR = 0;                   // number of directory entries, (B - 25) / 12, maybe fractional
  std::vector<std::string_view> SKIND; // the 12-byte directory entries, in directory order
  // Each entry's tag as a number from 0 to 999, read once with the directory; -1 where the tag is
  // not three digits (an entry cut short by the record's end, or letters).
  std::vector<short> tag_numbers;
  // The entries the conversion and the run list look up by tag, noted as the directory is read:
  // their places in SKIND, SKIND's size where there is none.
  struct NotedEntries {
    std::size_t first_001, first_010, first_200, last_200, first_245;
  };
  NotedEntries noted{};
  long long NNSOG = 0;                 // subject counter: the record's subject fields are 1, 2, ...
  // The shelf-mark parts, captured by the mapping from this record's fields.
  ShelfMarkParts parts;
  // The output record: each element, field 021 and 022 included, is put into it as it is filled.
  OutputRecord ISIS;

  // What the report says about the record: why it was refused (None when it was written), its
  // first field 001 as stored, without its terminator (a view of the record; empty when it has
  // none), and whether all of its bytes are well-formed UTF-8.
  Refusal refusal = Refusal::None;
  bool directory_read = false;  // the leader and directory were read (base address 25 or more)
  bool mapped = false;          // the fields went through the mapping (the shelf-mark parts are set)
  std::string_view record_id;
  bool utf8 = true;
  // The bytes of the record, [classic_from, classic_to), that hold every character the classic
  // form changes (all of it when the record is not UTF-8): a field outside them is read as stored.
  // Empty when there is none; every byte until the record is looked at.
  std::size_t classic_from = 0;
  std::size_t classic_to = static_cast<std::size_t>(-1);

  // Working buffers, reused: a field text that had to be brought back to the classic form, the
  // output field a rule builds, a field read anew, and the shelf-mark text of the added fields.
  Text classic;
  Text built;
  Text reread;
  Text shelf_mark;
};

// The entry count n: NINDIR cut toward zero.
inline long long entry_count(const RecordVariables& rec) { return cut_toward_zero(rec.NINDIR); }

}  // namespace convela
