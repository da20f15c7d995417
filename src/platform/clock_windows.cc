/*
 * Answers each clock call straight from Win32, keeping no state.
 */
#include "platform/clock_windows.h"

#include <windows.h>

namespace convela {

Date WindowsClock::today() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return Date{local.wDay, local.wMonth, local.wYear};
}

// 64 bits wide, so no wrap after 49.7 days.
std::uint64_t WindowsClock::milliseconds() { return GetTickCount64(); }

void WindowsClock::pause(std::uint64_t milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace convela
