// The one look at a whole record before its fields are read: whether its bytes are UTF-8 (the
// report warns when they are not), and where the characters the classic form changes stand, so
// that the fields holding none are read as they are stored.
#pragma once

#include <cstddef>
#include <string_view>

namespace convela {

struct WholeRecordLook {
  bool utf8 = true;
  // The fields inside [classic_from, classic_to) may hold a character to change; none outside
  // does. The whole record when it is not UTF-8; empty (both at the record's size) when no
  // character changes.
  std::size_t classic_from = 0;
  std::size_t classic_to = 0;
};

// Strict UTF-8 as is_well_formed_utf8 reads it, the characters changes_in_classic_form names.
// Sixteen bytes at a time where they hold ASCII and characters of two bytes only.
WholeRecordLook look_at_whole_record(std::string_view record);

}  // namespace convela
