// An element sink that keeps what the mapping puts, as it was put (before any conversion), so
// that tests can look at the tags and field data one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/element_sink.h"

namespace convela::testing {

class CollectedElements final : public ElementSink {
 public:
  void put(std::string_view tag, std::string_view data) override {
    ISISTAG.emplace_back(tag);
    ISISDATI.emplace_back(data);
  }

  std::vector<std::string> ISISTAG;
  std::vector<std::string> ISISDATI;
};

}  // namespace convela::testing
