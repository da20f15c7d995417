#include <windows.h>

#include <string>

#include "platform/clock_windows.h"
#include "platform/file_system_windows.h"
#include "platform/system_platform.h"
#include "platform/windows_console.h"

namespace convela {

namespace {

// The event that stops the run, named after the process so that the control handler, which
// Windows calls on a thread of its own with no context, can find it.
std::wstring stop_event_name() {
  return L"Local\\convela-stop-" + std::to_wstring(GetCurrentProcessId());
}

BOOL WINAPI on_console_control(DWORD event) {
  // Ctrl+C, Ctrl+Break, the console window closed, logoff, shutdown: the run ends like a cancel
  // key, with the console put back first.
  const HANDLE stop = OpenEventW(EVENT_MODIFY_STATE, FALSE, stop_event_name().c_str());
  if (stop != nullptr) {
    SetEvent(stop);
    CloseHandle(stop);
  }
  // The process ends when this returns from a close: the run gets its moment to finish.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    Sleep(4000);
  }
  return TRUE;
}

}  // namespace

struct SystemPlatform::Parts {
  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, stop_event_name().c_str());
  bool handler = SetConsoleCtrlHandler(on_console_control, TRUE) != 0;
  std::unique_ptr<Console> console = make_windows_console(stop);
  WindowsFileSystem files;
  WindowsClock clock;

  ~Parts() {
    console.reset();
    if (handler) SetConsoleCtrlHandler(on_console_control, FALSE);
    if (stop != nullptr) CloseHandle(stop);
  }
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}
SystemPlatform::~SystemPlatform() = default;

Console& SystemPlatform::console() { return *parts_->console; }
FileSystem& SystemPlatform::files() { return parts_->files; }
Clock& SystemPlatform::clock() { return parts_->clock; }

}  // namespace convela
