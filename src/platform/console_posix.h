#pragma once

#include <memory>

#include "console/console.h"
#include "platform/signal_watch_posix.h"

namespace convela {

// The console on standard input and output: a terminal when they are one, otherwise keys read as
// bytes from standard input and the screen printed as plain lines.
std::unique_ptr<Console> make_posix_console(SignalWatch& signals);

}  // namespace convela
