#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/slice.h"
#include "text/trim.h"

namespace convela {

// Authors: the field from subfield a up to the authority number (subfield 3), which is dropped with
// everything after it, then the terminator; trimmed. Where no subfield 3 follows subfield a (the
// BnF's, Romanian, Russian and Greek records put it first, or have none), the cut falls before
// the relator code (subfield 4) instead; with neither, the name is kept whole. (The terminator at
// the end keeps trailing blanks before it.)
std::string_view AUT(std::string_view f, MappingState& state) {
  const std::string_view t = from_pair_on(f, 'a');
  std::string_view stored;
  // Where the cut falls: subfield 3, else subfield 4; each looked for once.
  long long cut = pair_position(t, '3');
  if (cut == 0) cut = pair_position(t, '4');
  if (cut > 0) {
    state.built.assign(left_trimmed_view(slice_view(t, 1, cut - 1)));  // what stands before it
    state.built += kFieldTerminator;
    stored = state.built;
  } else {
    stored = trimmed_view(t);
  }
  capture_author_part(state.parts, stored, state.tag, state.entry);
  return stored;
}

}  // namespace convela
