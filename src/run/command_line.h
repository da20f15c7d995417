// The command line: started with no argument, CONVELA works in the current folder. A folder given
// to it is where it works; the UNIMARC folder itself stands for the folder that holds it, and a
// file for its folder, so that a cataloguer can drop the UNIMARC folder, or one of its files, on
// the program. "--help", "-h" (and "/?" on Windows) and "--version" print and end;
// "--server HOST:PORT/DATABASE" names the catalogue that the list RICHIESTE.TXT is fetched from;
// anything else is refused with the usage and the reason.
#pragma once

#include <string>
#include <vector>

#include "text/text.h"
#include "z3950/client.h"

namespace convela {

struct CommandLine {
  enum class Action { Run, Help, Version, Refused };
  Action action = Action::Run;
  std::string folder;  // Run: where to work; empty for the current folder
  Text reason;         // Refused: why, in Italian
  z3950::Server server;  // Run: where the list's records are fetched from
};

// "HOST:PORT/DATABASE" (an IPv6 address in brackets: "[::1]:2100/nopac") read into `server`;
// false when it is not of that form.
bool read_server(std::string_view text, z3950::Server& server);

// Reads the arguments (the program's name left out); `slash_options` (Windows) takes "/?" as
// "--help".
CommandLine read_command_line(const std::vector<std::string>& arguments, bool slash_options);

// The usage, in Italian, ended by a line end.
Text usage_text(bool slash_options);

}  // namespace convela
