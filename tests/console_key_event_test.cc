// The Windows console's key events, as the form and the key wait must see them.
#include <gtest/gtest.h>

#include "console/console_key_event.h"

namespace convela {
namespace {

using namespace console_key;

// The control state decides between keys that share a virtual key: Tab with Shift is ShiftTab,
// Left with either Ctrl is CtrlLeft. AltGr arrives as left Ctrl plus right Alt, so that pair must
// not count as a Ctrl or Alt command; otherwise "[" could not be typed on an Italian keyboard.
// Ctrl+C gives the same key as Ctrl+Break.
TEST(ConsoleKeyEvent, KeysOfTheFormAndTheCancelKeys) {
  struct Case {
    ConsoleKeyEvent event;
    // Empty when the event gives the form nothing to act on. A character must fit in 8 bits: 0xE8
    // passes, while 0x20AC and 0x3B1 are dropped rather than cut down to their low byte.
    std::optional<Key> key;
  } cases[] = {
      {{kReturn, '\r', 0}, Key{KeyCode::Enter, 0}},
      {{kEscape, 0x1B, 0}, Key{KeyCode::Esc, 0}},
      {{kTab, '\t', 0}, Key{KeyCode::Tab, 0}},
      {{kTab, '\t', kShift}, Key{KeyCode::ShiftTab, 0}},
      {{kBack, 8, 0}, Key{KeyCode::Backspace, 0}},
      {{kBack, 0x7F, kLeftCtrl}, Key{KeyCode::CtrlBackspace, 0}},
      {{kUp, 0, 0}, Key{KeyCode::Up, 0}},
      {{kDown, 0, 0}, Key{KeyCode::Down, 0}},
      {{kLeft, 0, 0}, Key{KeyCode::Left, 0}},
      {{kLeft, 0, kRightCtrl}, Key{KeyCode::CtrlLeft, 0}},
      {{kRight, 0, kLeftCtrl}, Key{KeyCode::CtrlRight, 0}},
      {{kHome, 0, 0}, Key{KeyCode::Home, 0}},
      {{kHome, 0, kLeftCtrl}, Key{KeyCode::CtrlHome, 0}},
      {{kEnd, 0, kLeftCtrl}, Key{KeyCode::CtrlEnd, 0}},
      {{kPrior, 0, 0}, Key{KeyCode::PgUp, 0}},
      {{kNext, 0, 0}, Key{KeyCode::PgDn, 0}},
      {{kInsert, 0, 0}, Key{KeyCode::Ins, 0}},
      {{kDelete, 0, 0}, Key{KeyCode::Del, 0}},
      {{'W', 0x17, kLeftCtrl}, Key{KeyCode::CtrlW, 0}},
      {{'U', 0x15, kLeftCtrl}, Key{KeyCode::CtrlU, 0}},
      {{'T', 0x14, kRightCtrl}, Key{KeyCode::CtrlT, 0}},
      {{'Y', 0x19, kLeftCtrl}, Key{KeyCode::CtrlY, 0}},
      {{'C', 'c', kLeftAlt}, Key{KeyCode::AltC, 0}},
      {{'C', 'C', kRightAlt | kShift}, Key{KeyCode::AltC, 0}},
      {{'C', 3, kLeftCtrl}, Key{KeyCode::CtrlBreak, 0}},
      {{'V', 'v', 0}, Key::character('v')},
      {{'0', '0', 0}, Key::character('0')},
      {{0xDE, 0xE8, 0}, Key::character(0xE8)},                       // è on an Italian keyboard
      {{'E', 0x20AC, kLeftCtrl | kRightAlt}, std::nullopt},          // AltGr+E: € has no 8-bit code
      {{0xBA, '[', kLeftCtrl | kRightAlt}, Key::character('[')},     // AltGr+è: [
      {{0x10, 0, kShift}, std::nullopt},                             // Shift alone
      {{'Q', 0x11, kLeftCtrl}, std::nullopt},                        // a Ctrl key the form ignores
      {{'A', 0x3B1, 0}, std::nullopt},                               // a Greek letter
  };
  for (const Case& c : cases) {
    // Comparing the optionals whole checks both that a key came out and which one. The character
    // is printed as a number, so the Greek letter shows as 945 whatever the terminal's encoding.
    EXPECT_EQ(key_from_console_event(c.event), c.key)
        << "vk " << c.event.virtual_key << " char " << static_cast<unsigned>(c.event.character)
        << " state " << c.event.control_state;
  }
}

}  // namespace
}  // namespace convela
