#include "record/exchange_bytes.h"
#include "record/field_cuts.h"
#include "record/mapping_rules.h"
#include "record/shelf_mark.h"
#include "text/byte_scan.h"
#include "text/trim.h"

namespace convela {

// 853.914, subfield v 21 gives "853.914 (21 ed.)". The closing " ed.)" is added before the field
// terminator whether or not there is a subfield v. The three replacements touch bytes no other
// one makes or takes, so one pass from the left gives what they give one after another.
std::string_view classification_rule(std::string_view f, MappingState& state) {
  if (pair_position(f, '9') > 0 && pair_position(f, 'c') == 0) {
    Text& with_c = state.reread;
    with_c.clear();
    append_replacing_pairs(with_c, f, [](char code) {
      return code == '9' ? std::optional<std::string_view>("\x1F" "c") : std::nullopt;
    });
    f = with_c;
  }
  const std::string_view t = after_pair(f, 'a');
  capture_class_part(state.parts, t);
  Text& out = state.built;
  out.clear();
  size_t from = 0;
  for (size_t at = find_either(t, 0, '\x1F', '\x1E'); at < t.size(); at = find_either(t, at + 1, '\x1F', '\x1E')) {
    std::string_view with;
    size_t taken = 1;
    if (t[at] == kFieldTerminator[0]) {
      with = " ed.)\x1E";
    } else if (at + 1 < t.size() && (t[at + 1] == 'c' || t[at + 1] == 'v')) {
      with = t[at + 1] == 'c' ? " - " : " (";
      taken = 2;
    } else {
      continue;
    }
    out.append(t.data() + from, at - from);
    out.append(with);
    from = at + taken;
    at += taken - 1;
  }
  out.append(t.data() + from, t.size() - from);
  return trimmed_view(out);
}

}  // namespace convela
