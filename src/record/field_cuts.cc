#include "record/field_cuts.h"

#include "text/slice.h"

namespace convela {

long long pair_position(std::string_view t, char code) {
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
  return from_position_view(f, pair_position(f, code) + 2);
}

std::string_view before_pair(std::string_view t, char code) {
  return slice_view(t, 1, pair_position(t, code) - 1);
}

}  // namespace convela
