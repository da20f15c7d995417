#pragma once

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
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(Date date) : date_(date) {}
  Date today() override { return date_; }

 private:
  Date date_;
};

}  // namespace convela
