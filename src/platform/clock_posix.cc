/*
 * Reads the local date and a monotonic count from POSIX calls, and sleeps through signals.
 */
#include "platform/clock_posix.h"

#include <cerrno>
#include <ctime>

namespace convela {

Date PosixClock::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  // A failed conversion gives 1 January 2000, `Date`'s defaults.
  if (localtime_r(&now, &local) == nullptr) return Date{};
  return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::uint64_t PosixClock::milliseconds() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

void PosixClock::pause(std::uint64_t milliseconds) {
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000};
  // A signal ends nanosleep early with the time left in `wait`, so only the remainder is slept.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace convela
