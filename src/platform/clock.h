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
