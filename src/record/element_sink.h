// Where the field mapping and the added fields put each element they fill, in element order:
// the entries of the directory first, then fields 021 and 022.
#pragma once

#include <string_view>

namespace convela {

class ElementSink {
 public:
  // An element's output tag and field data (its terminator included). The data is only read
  // during the call: it may be a view of the input record or of a buffer reused at once.
  virtual void put(std::string_view tag, std::string_view data) = 0;

 protected:
  ~ElementSink() = default;
};

}  // namespace convela
