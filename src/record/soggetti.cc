#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "text/number_text.h"
#include "text/slice.h"

namespace convela {

// Subjects: the text between the indicators and the subject system (subfield 2). Subfield a becomes
// ^N<counter>^1 and the subfields x are numbered ^2, ^3, ... from left to right (ZDZA is the
// pair 1F x). No replacement makes or takes a pair, so one pass gives what replacing every
// subfield a and then each subfield x in turn gives.
std::string_view SOGGETTI(std::string_view f, MappingState& state) {
  state.NNSOG = state.NNSOG + 1;
  const std::string_view t = slice_view(f, 3, pair_position(f, '2') - 3);
  Text& out = state.built;
  out.clear();
  long long NSG = 1;
  Text with;  // the replacement of one pair: a few bytes, held in the text itself
  append_replacing_pairs(out, t, [&](char code) -> std::optional<std::string_view> {
    if (code == 'a') {
      with.assign("^N");
      append_decimal(with, state.NNSOG);
      with += "^1";
    } else if (code == 'x') {
      NSG = NSG + 1;
      with.assign("^");
      append_decimal(with, NSG);
    } else {
      return std::nullopt;
    }
    return std::string_view(with);
  });
  return trimmed_with_terminator(out);
}

}  // namespace convela
