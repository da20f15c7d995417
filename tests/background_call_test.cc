// A call that may block for long, made on a thread of its own: its result when it comes in time, a
// stop or the time limit seen while it works, and a result that comes too late let go of.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/background_call.h"

namespace convela {
namespace {

using Clock = std::chrono::steady_clock;

// Sleeps `milliseconds`, then gives 42; what it gives late is counted as let go of.
struct SlowCall {
  int milliseconds;
  int operator()() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 42;
  }
};

bool comes_within(const std::atomic<int>& count, int expected, std::chrono::milliseconds most) {
  for (const auto until = Clock::now() + most; Clock::now() < until;) {
    if (count == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return count == expected;
}

TEST(BackgroundCall, TheResultInTimeAStopOrTheTimeLimit) {
  const auto let_go = std::make_shared<std::atomic<int>>(0);
  const auto discard = [let_go](int& late) { *let_go += late == 42 ? 1 : 100; };

  const BackgroundOutcome<int> quick = call_in_background<int>(SlowCall{10}, discard, Deadline(5000), 100, nullptr);
  EXPECT_EQ(quick.waited, Waited::Ready);
  EXPECT_EQ(quick.result, 42);

  // A stop after 200 ms ends the wait within a look, though the call goes on for 1.5 s.
  const auto started = Clock::now();
  const BackgroundOutcome<int> stopped = call_in_background<int>(
      SlowCall{1500}, discard, Deadline(10000), 100, [&] { return Clock::now() - started > std::chrono::milliseconds(200); });
  EXPECT_EQ(stopped.waited, Waited::Stopped);
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(450));

  const auto timed = Clock::now();
  const BackgroundOutcome<int> late = call_in_background<int>(SlowCall{1500}, discard, Deadline(300), 100, [] { return false; });
  EXPECT_EQ(late.waited, Waited::TimedOut);
  EXPECT_LT(Clock::now() - timed, std::chrono::milliseconds(550));

  // Both calls given up on end by themselves, and what they give is let go of; the quick one's
  // result was taken.
  EXPECT_TRUE(comes_within(*let_go, 2, std::chrono::milliseconds(5000))) << *let_go;
}

}  // namespace
}  // namespace convela
