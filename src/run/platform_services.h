#pragma once

#include "platform/clock.h"
#include "console/console.h"
#include "platform/file_system.h"

namespace convela {

// What a run uses of the machine it runs on.
struct Platform {
  Console& console;
  FileSystem& files;
  Clock& clock;
};

}  // namespace convela
