/*
 * Cuts a field around a pair 1F x; three of the cuts do arithmetic on a 1-based position where 0
 * means missing, the last works on zero-based offsets.
 */
#include "record/field_cuts.h"

#include "text/byte_scan.h"
#include "text/slice.h"

namespace convela {

long long pair_position(std::string_view t, char code) {
  const size_t at = find_pair(t, 0, '\x1F', code);
  return at < t.size() ? static_cast<long long>(at) + 1 : 0;
}

std::string_view from_pair_on(std::string_view f, char code) {
  return from_position_view(f, pair_position(f, code));
}

std::string_view after_pair(std::string_view f, char code) {
  // Two bytes skip 1F and the code; a missing pair gives 0 + 2, hence byte 2.
  return from_position_view(f, pair_position(f, code) + 2);
}

std::string_view before_pair(std::string_view t, char code) {
  // The length comes to -1 for a missing pair, 0 for one at byte 1.
  return slice_view(t, 1, pair_position(t, code) - 1);
}

std::string_view first_subfield(std::string_view field, char code) {
  const std::size_t at = find_pair(field, 0, '\x1F', code);
  // Without this return, substr(at + 2) would start past the end and throw.
  if (at == field.size()) return std::string_view();
  const std::string_view data = field.substr(at + 2);
  return data.substr(0, find_either(data, 0, '\x1F', '\x1E'));
}

}  // namespace convela
