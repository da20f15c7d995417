#include "platform/control_handler_windows.h"

#include <string>

namespace convela {

namespace {

// The stop event, named after the process so that the handler, which Windows calls with no
// context, can find it.
std::wstring stop_event_name() {
  return L"Local\\convela-stop-" + std::to_wstring(GetCurrentProcessId());
}

constexpr DWORD kMomentToFinish = 4000;  // milliseconds

BOOL WINAPI on_console_control(DWORD event) {
  const HANDLE stop = OpenEventW(EVENT_MODIFY_STATE, FALSE, stop_event_name().c_str());
  if (stop != nullptr) {
    SetEvent(stop);
    CloseHandle(stop);
  }
  // The process ends when this returns from a close: the run gets its moment to finish (the
  // gathered records written, the console put back). Windows itself ends a process that takes
  // longer than 5 seconds over a close, so the moment stays below that.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    Sleep(kMomentToFinish);
  }
  return TRUE;
}

}  // namespace

ControlHandler::ControlHandler()
    : stop_(CreateEventW(nullptr, TRUE, FALSE, stop_event_name().c_str())),
      installed_(SetConsoleCtrlHandler(on_console_control, TRUE) != 0) {}

ControlHandler::~ControlHandler() {
  if (installed_) SetConsoleCtrlHandler(on_console_control, FALSE);
  if (stop_ != nullptr) CloseHandle(stop_);
}

}  // namespace convela
