// Ctrl+C, Ctrl+Break and the console window closed (also logoff and shutdown) reach a Windows
// program through its console control handler, on a thread of Windows' own. While an object of
// this class lives, each of them sets its stop event, which the console's key sources look at:
// the run ends like a cancel key, with the console put back first. Its POSIX counterpart is
// SignalWatch.
#pragma once

#include <windows.h>

namespace convela {

class ControlHandler {
 public:
  ControlHandler();
  ~ControlHandler();
  ControlHandler(const ControlHandler&) = delete;
  ControlHandler& operator=(const ControlHandler&) = delete;

  // Set once a control event has come; nullptr when it could not be made.
  HANDLE stop_event() const { return stop_; }

 private:
  HANDLE stop_;
  bool installed_;
};

}  // namespace convela
