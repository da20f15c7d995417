// CONVELA: converts the UNIMARC records in the folder "UNIMARC" into one exchange file for the
// catalogue, with a report. Takes no arguments and reads no settings.
#include "platform/system_platform.h"
#include "run/program.h"

int main() {
  using namespace convela;
  SystemPlatform system;
  Platform platform{system.console(), system.files(), system.clock()};
  return run_program(platform);
}
