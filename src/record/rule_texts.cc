// What the mapping rules share besides the cuts of field_cuts.h.
#include "record/exchange_bytes.h"
#include "record/mapping_rules.h"
#include "text/trim.h"

namespace convela {

std::string_view trimmed_with_terminator(Text& built) {
  const std::string_view kept = trimmed_view(built);
  const size_t start = static_cast<size_t>(kept.data() - built.data());
  built.resize(start + kept.size());
  built += kFieldTerminator;
  return std::string_view(built).substr(start);
}

}  // namespace convela
