#pragma once

#include <memory>

#include "platform/console.h"

namespace convela {

// The console on the standard handles: the Windows console when they are one (keys from console
// input events, the screen drawn with the console's cell output), otherwise keys read as bytes
// from standard input and the screen printed as plain lines. `stop_event` is the event that the
// console's control handler sets (Ctrl+Break, Ctrl+C, the window closed): it ends the run like a
// cancel key.
std::unique_ptr<Console> make_windows_console(void* stop_event);

}  // namespace convela
