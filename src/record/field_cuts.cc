#include "record/field_cuts.h"

#include "text/position.h"
#include "text/slice.h"

namespace convela {

namespace {

// The position of the pair 1F x in T (position rule).
long long pair_position(std::string_view t, char code) {
  const char pair[2] = {'\x1F', code};
  return position(std::string_view(pair, 2), t);
}

}  // namespace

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
