// The clock that tests and benchmarks drive.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace convela {

// A clock that always gives the same date; its milliseconds advance by `step` at every look, so a
// run sees time pass as it works.
class FixedClock : public Clock {
 public:
  explicit FixedClock(Date date, std::uint64_t step = 0) : date_(date), step_(step) {}
  Date today() override { return date_; }
  std::uint64_t milliseconds() override { return now_ += step_; }
  void pause(std::uint64_t milliseconds) override { now_ += milliseconds; }

 private:
  Date date_;
  std::uint64_t step_;
  std::uint64_t now_ = 0;
};

}  // namespace convela
