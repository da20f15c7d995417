/*
 * Declares the Win32-backed clock without pulling windows.h into its includers.
 */
#pragma once

#include "platform/clock.h"

namespace convela {

class WindowsClock : public Clock {
 public:
  Date today() override;
  std::uint64_t milliseconds() override;
  void pause(std::uint64_t milliseconds) override;
};

}  // namespace convela
