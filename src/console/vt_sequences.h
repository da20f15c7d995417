// The terminal control sequences the program writes, each named once (ECMA-48 / VT100 / xterm).
#pragma once

#include <string>

namespace convela::vt {

inline const std::string kCsi = "\x1B[";
inline const std::string kResetAttributes = "\x1B[0m";         // SGR 0: the terminal's own colours
inline const std::string kStandardColours = "\x1B[0;37;40m";  // SGR: light grey on black
inline const std::string kFieldColours = "\x1B[0;30;47m";     // SGR: black on light grey
inline const std::string kClearScreen = "\x1B[2J";            // ED 2: erase the whole screen
inline const std::string kEraseToLineEnd = "\x1B[K";         // EL 0: erase to the end of the line
inline const std::string kShowCursor = "\x1B[?25h";           // DECTCEM on
inline const std::string kHideCursor = "\x1B[?25l";           // DECTCEM off
inline const std::string kAutowrapOff = "\x1B[?7l";           // DECAWM off: the model wraps itself
inline const std::string kAutowrapOn = "\x1B[?7h";            // DECAWM on, the terminals' default
// What the program changed, given back: the terminal's own colours, autowrap, a visible cursor.
inline const std::string kTerminalAsFound = kResetAttributes + kAutowrapOn + kShowCursor;

// CUP: cursor to a row and column counted from 0.
inline std::string move_to(int row, int col) {
  return kCsi + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace convela::vt
