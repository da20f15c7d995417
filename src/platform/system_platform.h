// The machine the program runs on: its console, its file system and its clock, made ready for a
// run (closed standard streams opened on the null device first, the stop signals watched) and
// put back as they were when the object goes. The console is made when it is first asked for, so
// that a command line answered at once (the usage, the version) leaves the terminal alone. One
// implementation per operating system.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "console/console.h"
#include "platform/file_system.h"

namespace convela {

class SystemPlatform {
 public:
  SystemPlatform();
  ~SystemPlatform();
  SystemPlatform(const SystemPlatform&) = delete;
  SystemPlatform& operator=(const SystemPlatform&) = delete;

  Console& console();
  FileSystem& files();
  Clock& clock();

  // The program's arguments in UTF-8, its own name left out.
  static std::vector<std::string> arguments(int argc, char** argv);
  // Whether options may also be written as Windows writes them ("/?").
  static bool slash_options();
  // Writes to the standard output or error, without the console.
  static void write_output(std::string_view text);
  static void write_error(std::string_view text);
  // In a console window of the program's own (started by a double-click, or a folder dropped on
  // it), waits for a key, so that what was written can be read before the window closes.
  void wait_in_own_window();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace convela
