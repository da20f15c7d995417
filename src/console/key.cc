/*
 * Gives a key a readable name: key_name looks its code up through code_name and, for a character
 * key, adds the character's number in brackets.
 */
#include "console/key.h"

#include <string>

namespace convela {

namespace {

// Every key code has its name: a code added without one is a compile error (-Wswitch).
const char* code_name(KeyCode code) {
  // The switch has no default label, since one would keep -Wswitch from reporting a key code
  // without a case.
  switch (code) {
    case KeyCode::Character: return "Character";
    case KeyCode::Enter: return "Enter";
    case KeyCode::Esc: return "Esc";
    case KeyCode::Tab: return "Tab";
    case KeyCode::ShiftTab: return "ShiftTab";
    case KeyCode::Up: return "Up";
    case KeyCode::Down: return "Down";
    case KeyCode::Left: return "Left";
    case KeyCode::Right: return "Right";
    case KeyCode::Home: return "Home";
    case KeyCode::End: return "End";
    case KeyCode::PgUp: return "PgUp";
    case KeyCode::PgDn: return "PgDn";
    case KeyCode::Ins: return "Ins";
    case KeyCode::Del: return "Del";
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::CtrlHome: return "CtrlHome";
    case KeyCode::CtrlEnd: return "CtrlEnd";
    case KeyCode::CtrlLeft: return "CtrlLeft";
    case KeyCode::CtrlRight: return "CtrlRight";
    case KeyCode::CtrlBackspace: return "CtrlBackspace";
    case KeyCode::CtrlW: return "CtrlW";
    case KeyCode::CtrlU: return "CtrlU";
    case KeyCode::CtrlT: return "CtrlT";
    case KeyCode::CtrlY: return "CtrlY";
    case KeyCode::AltC: return "AltC";
    case KeyCode::CtrlBreak: return "CtrlBreak";
    case KeyCode::Other: return "Other";
    case KeyCode::EndOfInput: return "EndOfInput";
    case KeyCode::Suspend: return "Suspend";
    case KeyCode::Redraw: return "Redraw";
  }
  // Reached only when some other integer was cast to KeyCode; without this return the function
  // would end with no value, which is undefined behaviour.
  return "?";  // a value outside the enumeration
}

}  // namespace

std::string key_name(const Key& key) {
  std::string name = code_name(key.code);
  // std::to_string takes ch as an integer, so 'a' gives "Character(97)" and a control or 8-bit
  // code cannot garble a message.
  if (key.code == KeyCode::Character) name.append("(").append(std::to_string(key.ch)).append(")");
  return name;
}

}  // namespace convela
