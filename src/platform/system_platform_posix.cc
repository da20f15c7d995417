#include "platform/system_platform.h"

#include <unistd.h>

#include "platform/clock_posix.h"
#include "platform/file_system_posix.h"
#include "platform/console_posix.h"
#include "platform/io_posix.h"
#include "platform/signal_watch_posix.h"
#include "platform/standard_streams_posix.h"

namespace convela {

namespace {

// Declared first among the parts, so that no file is opened before it: no file may take the
// number of a closed standard stream.
struct StandardStreamsOpened {
  StandardStreamsOpened() { open_closed_standard_streams(); }
};

}  // namespace

struct SystemPlatform::Parts {
  StandardStreamsOpened streams;
  SignalWatch signals;
  PosixFileSystem files;
  PosixClock clock;
  std::unique_ptr<Console> console;  // made when first asked for; put back before the signals
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}
SystemPlatform::~SystemPlatform() = default;

Console& SystemPlatform::console() {
  if (!parts_->console) parts_->console = make_posix_console(parts_->signals);
  return *parts_->console;
}

std::vector<std::string> SystemPlatform::arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool SystemPlatform::slash_options() { return false; }

void SystemPlatform::write_output(std::string_view text) { write_all(STDOUT_FILENO, text); }
void SystemPlatform::write_error(std::string_view text) { write_all(STDERR_FILENO, text); }

// A terminal stays open after the program: nothing to wait for.
void SystemPlatform::wait_in_own_window() {}
FileSystem& SystemPlatform::files() { return parts_->files; }
Clock& SystemPlatform::clock() { return parts_->clock; }

}  // namespace convela
