#pragma once

#include <cstdint>

namespace convela {

struct Date {
  int day = 1;
  int month = 1;
  int year = 2000;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() = 0;  // local date
  // A steady count of milliseconds, for spacing out work in time; its start means nothing.
  virtual std::uint64_t milliseconds() = 0;
  // Lets about this many milliseconds pass.
  virtual void pause(std::uint64_t milliseconds) = 0;
};

}  // namespace convela
