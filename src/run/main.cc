// CONVELA: converts the UNIMARC records in the folder "UNIMARC" into one exchange file for the
// catalogue, with a report. Takes no arguments and reads no settings.
#include <memory>

#include "platform/clock_posix.h"
#include "platform/file_system_posix.h"
#include "platform/posix_console.h"
#include "platform/signal_watch.h"
#include "platform/standard_streams.h"
#include "run/program.h"

int main() {
  using namespace convela;
  open_closed_standard_streams();
  SignalWatch signals;
  std::unique_ptr<Console> console = make_posix_console(signals);
  PosixFileSystem files;
  PosixClock clock;
  Platform platform{*console, files, clock};
  return run_program(platform);
}
