// The machine the program runs on: its console, its file system and its clock, made ready for a
// run (closed standard streams opened on the null device first, the stop signals watched) and
// put back as they were when the object goes. One implementation per operating system.
#pragma once

#include <memory>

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

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace convela
