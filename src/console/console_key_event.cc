/*
 * Maps one console key event to a Key by tests in a fixed order: Alt+C, then the keys with a name,
 * then Ctrl with a letter, then plain characters. The first that matches decides, and an event
 * that matches none gives nothing.
 */
#include "console/console_key_event.h"

namespace convela {

using namespace console_key;

std::optional<Key> key_from_console_event(const ConsoleKeyEvent& e) {
  const bool ctrl = (e.control_state & (kLeftCtrl | kRightCtrl)) != 0;
  const bool alt = (e.control_state & (kLeftAlt | kRightAlt)) != 0;
  const bool shift = (e.control_state & kShift) != 0;
  // AltGr arrives as Ctrl and Alt together with a character: it is that character.
  const bool altgr = ctrl && alt && e.character >= 0x20;
  // Letter keys have their capital's ASCII code as virtual key, with or without Shift.
  if (alt && !altgr && e.virtual_key == 'C') return Key{KeyCode::AltC, 0};
  switch (e.virtual_key) {
    case kReturn: return Key{KeyCode::Enter, 0};
    case kEscape: return Key{KeyCode::Esc, 0};
    case kTab: return Key{shift ? KeyCode::ShiftTab : KeyCode::Tab, 0};
    case kBack: return Key{ctrl ? KeyCode::CtrlBackspace : KeyCode::Backspace, 0};
    case kUp: return Key{KeyCode::Up, 0};
    case kDown: return Key{KeyCode::Down, 0};
    case kLeft: return Key{ctrl ? KeyCode::CtrlLeft : KeyCode::Left, 0};
    case kRight: return Key{ctrl ? KeyCode::CtrlRight : KeyCode::Right, 0};
    case kHome: return Key{ctrl ? KeyCode::CtrlHome : KeyCode::Home, 0};
    case kEnd: return Key{ctrl ? KeyCode::CtrlEnd : KeyCode::End, 0};
    case kPrior: return Key{KeyCode::PgUp, 0};
    case kNext: return Key{KeyCode::PgDn, 0};
    case kInsert: return Key{KeyCode::Ins, 0};
    case kDelete: return Key{KeyCode::Del, 0};
    default: break;
  }
  // Ctrl combinations end here, so the control characters they carry do not reach the character
  // test. AltGr with a character passes on to it.
  if (ctrl && !altgr) {
    switch (e.virtual_key) {
      case 'C': return Key{KeyCode::CtrlBreak, 0};  // Ctrl+C cancels, as Ctrl+Break does
      case 'W': return Key{KeyCode::CtrlW, 0};
      case 'U': return Key{KeyCode::CtrlU, 0};
      case 'T': return Key{KeyCode::CtrlT, 0};
      case 'Y': return Key{KeyCode::CtrlY, 0};
      default: return std::nullopt;
    }
  }
  // A sign typed with AltGr can still lie outside the range: the euro, U+20AC, is above FF and
  // gives nothing.
  if (e.character >= 0x20 && e.character <= 0xFF && e.character != 0x7F) {
    return Key::character(static_cast<unsigned char>(e.character));
  }
  return std::nullopt;
}

}  // namespace convela
