// The input record's leader and directory, and its fields as the mapping reads them. Every
// number is read by the numeric rule, so a record that lies about its fields never reads outside
// itself: a field that runs past the record's end is cut there. In use:
//   if (!read_leader_and_directory(record, rec)) ...;        // base address below 25: refused
//   for (std::size_t k = 0; k < rec.SKIND.size(); ++k) {
//     std::string_view f = field_text(record, rec, k, rec.classic);  // valid until the next call
//   }
#pragma once

#include <string_view>

#include "record/record_variables.h"

namespace convela {

// One directory entry as the mapping reads it.
struct DirectoryEntry {
  std::string_view TAG;  // 3 bytes; fewer only at the end of the record
  double LUNG;           // field length, terminator included
  double IND;            // starting position, counted from 0 from the base address, plus 1
};

// Reads the base address (leader bytes 13 to 17) and the directory entries of `record` into
// INDBASE, NINDIR, SKIND and tag_numbers, and sets NNSOG to 0. Returns false, touching nothing, when the base
// address is below 25.
bool read_leader_and_directory(std::string_view record, RecordVariables& rec);

// A tag of three digits as a number; -1 for any other.
constexpr int tag_number(std::string_view tag) {
  if (tag.size() != 3) return -1;
  int n = 0;
  for (const char c : tag) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// TAG, LUNG and IND of one 12-byte directory entry.
DirectoryEntry take_directory_entry(std::string_view entry);

// Whether the record is in the OPAC's other format, MARC 21: its directory has a field 245 (the
// MARC 21 title) and no field 200 (the UNIMARC title).
bool is_marc21(const RecordVariables& rec);
// Whether the directory has an entry with the tag.
bool has_field(const RecordVariables& rec, std::string_view tag);
// The place in SKIND of the first entry with the tag (of the last, with `last`); SKIND's size
// when there is none.
std::size_t entry_with_tag(const RecordVariables& rec, std::string_view tag, bool last = false);
// The field of directory entry `k` (its place in SKIND) as stored in the record, without its final
// terminator.
std::string_view stored_entry(std::string_view record, const RecordVariables& rec, std::size_t k);
// The first field with the tag as stored in the record, without its final terminator; empty when
// there is none.
std::string_view stored_field(std::string_view record, const RecordVariables& rec,
                              std::string_view tag);

// The field text of directory entry `k` (its place in SKIND): LUNG bytes from position
// INDBASE + IND of the record, indicators and terminator included; shorter or empty where the
// record ends first. Brought back to the classic form of the non-sorting marks and accented
// letters (export_form.h): a view of the record when it is in that form already (every field
// that lies outside rec.classic_from to rec.classic_to is), of `buffer` otherwise.
std::string_view field_text(std::string_view record, const RecordVariables& rec, std::size_t k,
                            Text& buffer);

// The same as stored: a view of the record.
std::string_view entry_text(std::string_view record, const RecordVariables& rec, std::size_t k);

}  // namespace convela
