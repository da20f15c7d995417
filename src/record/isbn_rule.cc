#include "record/field_cuts.h"
#include "record/mapping_rules.h"

namespace convela {

// The ISBN and its qualification (subfield b) joined by one space; not trimmed.
std::string_view isbn_rule(std::string_view f, MappingState& state) {
  state.built.clear();
  append_replacing_pairs(state.built, after_pair(f, 'a'), [](char code) {
    return code == 'b' ? std::optional<std::string_view>(" ") : std::nullopt;
  });
  return state.built;
}

}  // namespace convela
