#include "platform/system_platform.h"

#include "platform/clock_posix.h"
#include "platform/file_system_posix.h"
#include "platform/console_posix.h"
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
  std::unique_ptr<Console> console = make_posix_console(signals);
  PosixFileSystem files;
  PosixClock clock;
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}
SystemPlatform::~SystemPlatform() = default;

Console& SystemPlatform::console() { return *parts_->console; }
FileSystem& SystemPlatform::files() { return parts_->files; }
Clock& SystemPlatform::clock() { return parts_->clock; }

}  // namespace convela
