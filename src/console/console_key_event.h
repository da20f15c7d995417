// Turns a Windows console key event into the key the form and the key wait know. Pure: the
// event's fields are passed as numbers, so the table is the same on every system.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key.h"

namespace convela {

// The fields of a KEY_EVENT_RECORD that matter, with the constants Windows gives them.
struct ConsoleKeyEvent {
  std::uint16_t virtual_key = 0;    // wVirtualKeyCode
  char32_t character = 0;           // uChar.UnicodeChar (a UTF-16 unit; 0 when none)
  std::uint32_t control_state = 0;  // dwControlKeyState
};

namespace console_key {
constexpr std::uint32_t kRightAlt = 0x0001, kLeftAlt = 0x0002, kRightCtrl = 0x0004,
                        kLeftCtrl = 0x0008, kShift = 0x0010;
constexpr std::uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B, kPrior = 0x21,
                        kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26,
                        kRight = 0x27, kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E;
}  // namespace console_key

// The key of a key-down event; nothing for an event that is no key the program could use (a
// modifier alone, a character outside U+0020 to U+00FF).
std::optional<Key> key_from_console_event(const ConsoleKeyEvent& event);

}  // namespace convela
