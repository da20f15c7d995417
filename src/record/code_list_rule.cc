#include "record/field_cuts.h"
#include "record/mapping_rules.h"

namespace convela {

// Two subfields a "ita" and "eng" give "ita - eng"; other pairs stay. Not trimmed.
std::string_view code_list_rule(std::string_view f, MappingState& state) {
  state.built.clear();
  append_replacing_pairs(state.built, after_pair(f, 'a'), [](char code) {
    return code == 'a' ? std::optional<std::string_view>(" - ") : std::nullopt;
  });
  return state.built;
}

}  // namespace convela
