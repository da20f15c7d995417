// The records written so far in the run, by their field 001: the same record saved twice ("scheda.mrc",
// "scheda (1).mrc") would reach the catalogue twice, so the second copy is refused.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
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
  // Room for this many records' 001s is made at once, so that a run of ordinary size allocates
  // nothing record by record; a larger run takes more room now and then, in growing pieces.
  static constexpr std::size_t kRoomFor = 4096;

  RecordIds() : first_place_(&room_) { first_place_.reserve(kRoomFor); }
  RecordIds(const RecordIds&) = delete;
  RecordIds& operator=(const RecordIds&) = delete;

  // Where a record with the 001 `id` (as stored, without its terminator) was first written, file 0
  // when none was; from now on `place` counts as having written it. An empty 001 never matches.
  RecordPlace earlier(std::string_view id, RecordPlace place) {
    if (id.empty()) return RecordPlace();
    const auto found = first_place_.find(id);
    if (found != first_place_.end()) return found->second;
    first_place_.emplace(id, place);
    return RecordPlace();
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
  };
  using Id = std::pmr::string;

  // The map's nodes and the 001s come from this room, made once and not filled beforehand (its
  // pages are taken as the run uses them); what does not fit there comes from the heap in pieces
  // that grow each time.
  static constexpr std::size_t kRoomBytes = kRoomFor * 128;
  std::unique_ptr<std::byte[]> bytes_ = std::make_unique_for_overwrite<std::byte[]>(kRoomBytes);
  std::pmr::monotonic_buffer_resource room_{bytes_.get(), kRoomBytes};
  std::pmr::unordered_map<Id, RecordPlace, Hash, std::equal_to<>> first_place_;
};

}  // namespace convela
