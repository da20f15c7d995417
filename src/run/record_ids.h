// The records written so far in the run, by their field 001: the same record saved twice ("scheda.mrc",
// "scheda (1).mrc") would reach the catalogue twice, so the report points at the second.
#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>

#include "text/text.h"

namespace convela {

class RecordIds {
 public:
  // The number of the first file that wrote a record with the 001 `id` (as stored, without its
  // terminator), or 0 when none did; from now on `file` counts as having written it. An empty
  // 001 never matches. Only a 001 not met before is kept: a run of records met before allocates
  // nothing.
  long long earlier_file(std::string_view id, long long file) {
    if (id.empty()) return 0;
    const auto found = first_file_.find(id);
    if (found != first_file_.end()) return found->second;
    first_file_.emplace(Text(id), file);
    return 0;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
  };
  std::unordered_map<Text, long long, Hash, std::equal_to<>> first_file_;
};

}  // namespace convela
