// The records written so far in the run, by their field 001: the same record saved twice ("scheda.mrc",
// "scheda (1).mrc") would reach the catalogue twice, so the second copy is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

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
  // nothing record by record; a larger run doubles it now and then.
  static constexpr std::size_t kRoomFor = 4096;

  RecordIds() {
    ids_.reserve(kRoomFor * 16);
    entries_.reserve(kRoomFor);
    slots_.assign(2 * kRoomFor, kEmpty);
  }

  // Where a record with the 001 `id` (as stored, without its terminator) was first written, file 0
  // when none was; from now on `place` counts as having written it. An empty 001 never matches.
  RecordPlace earlier(std::string_view id, RecordPlace place) {
    if (id.empty()) return RecordPlace();
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    std::size_t slot = slot_of(id);
    if (slots_[slot] != kEmpty) return entries_[slots_[slot]].place;
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{ids_.size(), id.size(), place});
    ids_.append(id);
    return RecordPlace();
  }

 private:
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  struct Entry {
    std::size_t start;  // its 001 in ids_
    std::size_t length;
    RecordPlace place;
  };

  std::string_view id_of(const Entry& entry) const {
    return std::string_view(ids_).substr(entry.start, entry.length);
  }
  // The slot that holds `id`, or the empty one where it would go (open addressing, linear probing;
  // the table is never more than half full).
  std::size_t slot_of(std::string_view id) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>()(id) & mask;
    while (slots_[slot] != kEmpty && id_of(entries_[slots_[slot]]) != id) slot = (slot + 1) & mask;
    return slot;
  }
  void grow() {
    slots_.assign(2 * slots_.size(), kEmpty);
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      slots_[slot_of(id_of(entries_[k]))] = static_cast<std::uint32_t>(k);
    }
  }

  Text ids_;  // every 001 kept, one after another
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // places in entries_, a power of two of them
};

}  // namespace convela
