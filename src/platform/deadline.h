// A moment a wait must end by, counted on the steady clock, with what is left of it in the
// milliseconds the system's waits take.
#pragma once

#include <chrono>
#include <functional>

namespace convela {

class Deadline {
 public:
  explicit Deadline(int milliseconds)
      : until_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)) {}

  // The milliseconds left, at most `most`; 0 once the moment has passed.
  int left(int most) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until_ - std::chrono::steady_clock::now()).count();
    if (left <= 0) return 0;
    return left < most ? static_cast<int>(left) : most;
  }

 private:
  std::chrono::steady_clock::time_point until_;
};

// How a wait in short looks ended.
enum class Waited { Ready, Stopped, TimedOut };

// Waits until `ready(milliseconds)`, which waits at most that long for its event, says it came;
// looks at `stopped` before each wait of at most `look` milliseconds, and ends at the deadline.
template <typename Ready>
Waited wait_in_looks(const Deadline& deadline, int look, const std::function<bool()>& stopped, Ready&& ready) {
  for (;;) {
    if (stopped && stopped()) return Waited::Stopped;
    const int left = deadline.left(look);
    if (left == 0) return Waited::TimedOut;
    if (ready(left)) return Waited::Ready;
  }
}

}  // namespace convela
