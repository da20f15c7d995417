#include "record/exchange_bytes.h"
#include "record/mapping_rules.h"
#include "text/number_text.h"
#include "text/slice.h"
#include "text/trim.h"

namespace convela {

// Subjects: the text between the indicators and the subject system (subfield 2). Subfield a becomes
// ^N<counter>^1 and the subfields x are numbered ^2, ^3, ... from left to right (ZDZA is the
// pair 1F x). No replacement makes or takes a pair, so one pass gives what replacing every
// subfield a and then each subfield x in turn gives.
std::string_view SOGGETTI(std::string_view f, MappingState& state) {
  state.NNSOG = state.NNSOG + 1;
  const size_t system = f.find("\x1F" "2");
  const std::string_view t =
      system == std::string_view::npos ? std::string_view() : slice_view(f, 3, static_cast<long long>(system) - 2);
  Text& out = state.built;
  out.clear();
  long long NSG = 1;
  size_t from = 0;
  for (size_t at = t.find('\x1F'); at != std::string_view::npos && at + 1 < t.size();
       at = t.find('\x1F', at + 1)) {
    const char code = t[at + 1];
    if (code != 'a' && code != 'x') continue;
    out.append(t.data() + from, at - from);
    out += '^';
    if (code == 'a') {
      out += 'N';
      append_decimal(out, state.NNSOG);
      out += "^1";
    } else {
      NSG = NSG + 1;
      append_decimal(out, NSG);
    }
    from = at + 2;
    at += 1;
  }
  out.append(t.data() + from, t.size() - from);
  // Trimmed, then the terminator.
  const std::string_view kept = trimmed_view(out);
  const size_t start = static_cast<size_t>(kept.data() - out.data());
  out.resize(start + kept.size());
  out += kFieldTerminator;
  return std::string_view(out).substr(start);
}

}  // namespace convela
