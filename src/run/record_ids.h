// The records written so far in the run, by their field 001: the same record saved twice ("scheda.mrc",
// "scheda (1).mrc") would reach the catalogue twice, so the second copy is refused.
#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>

#include "text/text.h"

namespace convela {

// Where a record was met: the file's number in the run and, in a file of several records, the
// record's number in it (0 for a file's only record); file 0: nowhere.
struct RecordPlace {
  long long file = 0;
  long long record = 0;
};

class RecordIds {
 public:
  // Where a record with the 001 `id` (as stored, without its terminator) was first written, file 0
  // when none was; from now on `place` counts as having written it. An empty 001 never matches.
  // Only a 001 not met before is kept: a run of records met before allocates nothing.
  RecordPlace earlier(std::string_view id, RecordPlace place) {
    if (id.empty()) return RecordPlace();
    const auto found = first_place_.find(id);
    if (found != first_place_.end()) return found->second;
    first_place_.emplace(Text(id), place);
    return RecordPlace();
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
  };
  std::unordered_map<Text, RecordPlace, Hash, std::equal_to<>> first_place_;
};

}  // namespace convela
