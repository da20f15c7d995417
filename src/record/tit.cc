#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Title: the field from subfield a on, trimmed; its first letters give the shelf mark's title part.
std::string_view TIT(std::string_view f, MappingState& state) {
  const std::string_view t = trimmed_view(from_pair_on(f, 'a'));
  capture_title_part(state.parts, t);
  return t;
}

}  // namespace convela
