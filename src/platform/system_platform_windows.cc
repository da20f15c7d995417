#include "platform/system_platform.h"

#include "platform/clock_windows.h"
#include "platform/console_windows.h"
#include "platform/control_handler_windows.h"
#include "platform/file_system_windows.h"

namespace convela {

struct SystemPlatform::Parts {
  ControlHandler control;  // first made, last gone: the console is put back before it goes
  std::unique_ptr<Console> console = make_windows_console(control.stop_event());
  WindowsFileSystem files;
  WindowsClock clock;
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}
SystemPlatform::~SystemPlatform() = default;

Console& SystemPlatform::console() { return *parts_->console; }
FileSystem& SystemPlatform::files() { return parts_->files; }
Clock& SystemPlatform::clock() { return parts_->clock; }

}  // namespace convela
