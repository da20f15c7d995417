#pragma once

#include <string_view>

namespace convela {

// Where a converted record goes: each call is one write, at the current end.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace convela
