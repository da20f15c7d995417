/*
 * Looks for 1F followed by the code and cuts there; positions are 1-based, and the 0 of a missing
 * pair goes straight into the slice arithmetic.
 */
#include "record/field_cuts.h"

#include "text/byte_scan.h"
#include "text/slice.h"

namespace convela {

long long pair_position(std::string_view t, char code) {
  // A 1F in the last byte has no code after it, so the search ends.
  for (size_t at = t.find('\x1F'); at != std::string_view::npos && at + 1 < t.size();
       at = t.find('\x1F', at + 1)) {
    if (t[at + 1] == code) return static_cast<long long>(at) + 1;
  }
  return 0;
}

std::string_view from_pair_on(std::string_view f, char code) {
  return from_position_view(f, pair_position(f, code));
}

std::string_view after_pair(std::string_view f, char code) {
  // Pair at 4: data from 6. No pair: 0 + 2, so byte 2.
  return from_position_view(f, pair_position(f, code) + 2);
}

std::string_view before_pair(std::string_view t, char code) {
  // End -1 (no pair) and end 0 (pair at byte 1) both give an empty slice.
  return slice_view(t, 1, pair_position(t, code) - 1);
}

std::string_view first_subfield(std::string_view field, char code) {
  for (std::size_t at = field.find('\x1F'); at != std::string_view::npos && at + 1 < field.size();
       at = field.find('\x1F', at + 1)) {
    if (field[at + 1] != code) continue;
    const std::string_view data = field.substr(at + 2);
    return data.substr(0, find_either(data, 0, '\x1F', '\x1E'));
  }
  return std::string_view();
}

}  // namespace convela
