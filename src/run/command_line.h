// The command line: started with no argument, CONVELA works in the current folder. A folder given
// to it is where it works; the UNIMARC folder itself stands for the folder that holds it, and a
// file for its folder, so that a cataloguer can drop the UNIMARC folder, or one of its files, on
// the program. "--help", "-h" (and "/?" on Windows) and "--version" print and end; anything else
// is refused with the usage and the reason.
#pragma once

#include <string>
#include <vector>

#include "text/text.h"

namespace convela {

struct CommandLine {
  enum class Action { Run, Help, Version, Refused };
  Action action = Action::Run;
  std::string folder;  // Run: where to work; empty for the current folder
  Text reason;         // Refused: why, in Italian
};

// Reads the arguments (the program's name left out); `slash_options` (Windows) takes "/?" as
// "--help".
CommandLine read_command_line(const std::vector<std::string>& arguments, bool slash_options);

// The usage, in Italian, ended by a line end.
Text usage_text(bool slash_options);

}  // namespace convela
