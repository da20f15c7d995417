// Counts the allocations a thread makes while it asks for it: this program's operator new and
// delete, the global ones, count before they hand on to malloc and free.
#pragma once

namespace convela::testing {

// Counting on this thread starts from 0.
void start_counting();
// Stops counting on this thread and gives how many allocations it counted.
long long stop_counting();

// While one lives, this thread's allocations are not counted (the work of a test double that
// stands in for the system, say).
class NotCounted {
 public:
  NotCounted();
  ~NotCounted();
  NotCounted(const NotCounted&) = delete;
  NotCounted& operator=(const NotCounted&) = delete;

 private:
  bool was_counting_;
};

}  // namespace convela::testing
