// CONVELA: converts the UNIMARC records in the folder "UNIMARC" into one exchange file for the
// catalogue, with a report. Reads no settings; its one argument is the folder to work in.
#include "platform/paths.h"
#include "platform/system_platform.h"
#include "run/command_line.h"
#include "run/program.h"

namespace {

// Refused: the usage and the reason on the error output, exit status 2.
int refuse(convela::SystemPlatform& system, const convela::Text& reason) {
  using convela::SystemPlatform;
  SystemPlatform::write_error(convela::usage_text(SystemPlatform::slash_options()) + "\nconvela: " +
                              reason + "\n");
  system.wait_in_own_window();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace convela;
  SystemPlatform system;
  const CommandLine line =
      read_command_line(SystemPlatform::arguments(argc, argv), SystemPlatform::slash_options());
  switch (line.action) {
    case CommandLine::Action::Help:
      SystemPlatform::write_output(usage_text(SystemPlatform::slash_options()));
      // Asked for from Run or a shortcut, the usage stays until it is read.
      system.wait_in_own_window();
      return 0;
    case CommandLine::Action::Version:
      SystemPlatform::write_output("CONVELA " CONVELA_VERSION "\n");
      // From Run or a shortcut too, the version stays until it is read.
      system.wait_in_own_window();
      return 0;
    case CommandLine::Action::Refused:
      return refuse(system, line.reason);
    case CommandLine::Action::Run:
      break;
  }
  if (!line.folder.empty() && !enter_folder(line.folder)) {
    return refuse(system, "impossibile entrare nella cartella: " + line.folder);
  }
  Platform platform{system.console(), system.files(), system.clock()};
  // A run given a folder says where its results went: a dropped folder's window shows no path.
  return run_program(platform, line.folder.empty() ? std::string() : current_folder(), line.server);
}
