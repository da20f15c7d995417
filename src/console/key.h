#pragma once

#include <string>

namespace convela {

// The keys the program acts on; a character key carries its 8-bit code.
enum class KeyCode {
  Character, Enter, Esc, Tab, ShiftTab, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  Backspace, CtrlHome, CtrlEnd, CtrlLeft, CtrlRight, CtrlBackspace, CtrlW, CtrlU, CtrlT, CtrlY,
  AltC, CtrlBreak,
  Other,       // a key the program does not use
  EndOfInput,  // standard input is not a terminal and has no more bytes
  Suspend,     // not a key: the program was asked to stop for a while (SIGTSTP)
  Redraw,      // not a key: what the terminal shows must be drawn again (a resize, a resume)
};

struct Key {
  KeyCode code = KeyCode::Other;
  unsigned char ch = 0;  // the character's 8-bit code, for KeyCode::Character

  static Key character(unsigned char c) { return Key{KeyCode::Character, c}; }
  bool is_cancel() const { return code == KeyCode::AltC || code == KeyCode::CtrlBreak; }
  friend bool operator==(const Key&, const Key&) = default;
};

// The key's name, for tests and messages: "Enter", "Character(97)".
std::string key_name(const Key& key);

}  // namespace convela
