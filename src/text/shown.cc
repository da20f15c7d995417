#include "text/shown.h"

#include <algorithm>

#include "text/byte_scan.h"

namespace convela {

void append_shown_name(Text& out, std::string_view name) {
  // A control byte shows as "?", as on the screen: a name can never write a line of its own into
  // the report (one holding CR LF could forge a line for a file that failed).
  const size_t start = out.size();
  out.append(name);
  // Most names hold none: the look starts at the first.
  for (size_t i = start + find_control_or(name, 0, '\x7F', '\x7F'); i < out.size(); ++i) {
    if (static_cast<unsigned char>(out[i]) < 0x20 || out[i] == 0x7F) out[i] = '?';
  }
}

void append_shown_id(Text& out, std::string_view record_id, std::size_t most) {
  size_t end = std::min(record_id.size(), most);
  if (end < record_id.size()) {
    // Back to the start of a letter (at most 4 bytes) the cut falls inside: it is left out whole.
    size_t lead = end;
    while (lead > 0 && lead + 3 > end && (static_cast<unsigned char>(record_id[lead]) & 0xC0) == 0x80) --lead;
    if ((static_cast<unsigned char>(record_id[lead]) & 0xC0) == 0xC0) end = lead;
  }
  append_shown_name(out, record_id.substr(0, end));
  if (end < record_id.size()) out += "...";
}

}  // namespace convela
