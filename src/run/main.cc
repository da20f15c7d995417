// CONVELA: converts the UNIMARC records in the folder "UNIMARC" into one exchange file for the
// catalogue, with a report. Takes no arguments and reads no settings.
#include <csignal>
#include <exception>
#include <memory>

#include "platform/clock_posix.h"
#include "platform/file_system_posix.h"
#include "platform/posix_console.h"
#include "platform/signal_watch.h"
#include "run/cancel.h"
#include "run/convela.h"

int main() {
  using namespace convela;
  std::signal(SIGPIPE, SIG_IGN);  // a closed standard output must not stop the conversion
  SignalWatch signals;
  std::unique_ptr<Console> console = make_posix_console(signals);
  PosixFileSystem files;
  PosixClock clock;
  Platform platform{*console, files, clock};
  RunVariables run;
  try {
    CONVELA(run, platform);
    console->restore();
  } catch (const Cancelled& cancelled) {
    console->restore();
    console->write_error("\n" + cancelled.message + "\n");
  } catch (const std::exception& error) {
    console->restore();
    console->write_error(std::string("\nconvela: ") + error.what() + "\n");
    return 1;
  }
  return 0;
}
