#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

// Authors: the field from subfield a up to the authority number (subfield 3), which is dropped with
// everything after it, then the terminator; trimmed. Without a subfield 3 only the lone terminator
// is left. (The terminator at the end keeps trailing blanks before it.)
std::string_view AUT(std::string_view f, MappingState& state) {
  Text& t = state.built;
  t.assign(left_trimmed_view(before_pair(from_pair_on(f, 'a'), '3')));
  t += kFieldTerminator;
  capture_author_part(state.parts, t, state.tag);
  return t;
}

}  // namespace convela
