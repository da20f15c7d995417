#pragma once

#include <memory>

#include "console/console.h"
#include "console/screen.h"

namespace convela {

// The one UTF-16 character a console cell shows for a screen cell: a console cell holds one
// character, so a letter with combining marks is shown composed as far as Unicode has a composed
// letter for it ("e" and a grave accent as "è"), and alone otherwise ("q" and a grave as "q").
// A character beyond the Basic Multilingual Plane shows as "?".
wchar_t console_character(const Cell& cell);

// The console on the standard handles: the Windows console when they are one (keys from console
// input events, the screen drawn with the console's cell output), otherwise keys read as bytes
// from standard input and the screen printed as plain lines. `stop_event` is the event that the
// console's control handler sets (Ctrl+Break, Ctrl+C, the window closed): it ends the run like a
// cancel key.
std::unique_ptr<Console> make_windows_console(void* stop_event);

}  // namespace convela
