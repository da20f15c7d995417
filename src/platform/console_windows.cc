#include "platform/console_windows.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console_key_event.h"
#include "console/key_decoder.h"
#include "console/stream_keys.h"
#include "console/plain_display.h"
#include "console/screen_console.h"
#include "platform/io_windows.h"

namespace convela {

namespace {

constexpr DWORD kStopLookMilliseconds = 100;

bool stop_set(HANDLE stop) { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }

// Keys from console input events; the console's input mode is saved and put back.
class ConsoleKeys : public KeySource {
 public:
  ConsoleKeys(HANDLE in, HANDLE stop) : in_(in), stop_(stop) {
    if (GetConsoleMode(in_, &saved_mode_)) {
      // Ctrl+C arrives as a key; no line editing or echo; size changes arrive as events.
      SetConsoleMode(in_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
      saved_ = true;
    }
  }
  ~ConsoleKeys() override { restore(); }

  std::optional<Key> next_key(bool wait) override {
    for (;;) {
      if (stop_set(stop_)) return Key{KeyCode::CtrlBreak, 0};
      DWORD waiting = 0;
      if (!GetNumberOfConsoleInputEvents(in_, &waiting)) return Key{KeyCode::EndOfInput, 0};
      if (waiting == 0) {
        if (!wait) return std::nullopt;
        const HANDLE both[] = {in_, stop_};
        WaitForMultipleObjects(2, both, FALSE, kStopLookMilliseconds);
        continue;
      }
      INPUT_RECORD record{};
      DWORD read = 0;
      if (!ReadConsoleInputW(in_, &record, 1, &read) || read == 0) continue;
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return Key{KeyCode::Redraw, 0};
      if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
      const KEY_EVENT_RECORD& e = record.Event.KeyEvent;
      const std::optional<Key> key = key_from_console_event(
          ConsoleKeyEvent{e.wVirtualKeyCode, static_cast<char32_t>(e.uChar.UnicodeChar),
                          e.dwControlKeyState});
      if (key) return key;
    }
  }

  void restore() override {
    if (saved_) SetConsoleMode(in_, saved_mode_);
    saved_ = false;
  }

 private:
  HANDLE in_;
  HANDLE stop_;
  DWORD saved_mode_ = 0;
  bool saved_ = false;
};

// The bytes of standard input when it is no console (a pipe or a file), for StreamKeys; the
// control handler's stop event acts like Ctrl+Break.
class HandleBytes : public ByteStream {
 public:
  HandleBytes(HANDLE in, HANDLE stop)
      : in_(in), stop_(stop), pipe_(GetFileType(in) == FILE_TYPE_PIPE) {}

  bool read_available(int milliseconds, std::string& into, bool& ended) override {
    if (pipe_) {
      DWORD available = 0;
      if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &available, nullptr)) {
        // A pipe that cannot be looked into (or whose writing end is closed): it is read only
        // when a key is waited for, and the read tells its end.
        if (milliseconds == 0) return false;
      } else if (available == 0) {
        if (milliseconds > 0) WaitForSingleObject(stop_, std::min(milliseconds, 10));
        return false;
      }
    }
    char buffer[4096];
    DWORD read = 0;
    if (!ReadFile(in_, buffer, sizeof buffer, &read, nullptr) || read == 0) {
      ended = true;
    } else {
      into.append(buffer, read);
    }
    return true;
  }

  std::optional<Key> outside_event() override {
    if (stop_set(stop_)) return Key{KeyCode::CtrlBreak, 0};
    return std::nullopt;
  }

 private:
  HANDLE in_;
  HANDLE stop_;
  bool pipe_;
};

// Draws the screen model with the console's cell output, changed rows only, within the visible
// window; the attributes, cursor and mode of the console are saved and put back.
class ConsoleDisplay : public Display {
 public:
  ConsoleDisplay(HANDLE out, HANDLE err, SMALL_RECT window, CONSOLE_SCREEN_BUFFER_INFO info)
      : out_(out), err_(err), window_(window), saved_info_(info) {
    GetConsoleCursorInfo(out_, &saved_cursor_);
  }

  void attach(Screen& screen) override {
    shown_.assign(static_cast<size_t>(screen.rows()) * static_cast<size_t>(screen.cols()), Cell());
    dirty_ = true;
  }

  void refresh(const Screen& screen) override {
    const int cols = screen.cols();
    const int visible = std::min<int>(cols, window_.Right - window_.Left + 1);
    std::vector<CHAR_INFO> row(static_cast<size_t>(visible));
    for (int r = 0; r < screen.rows(); ++r) {
      bool changed = dirty_;
      for (int c = 0; c < visible && !changed; ++c) {
        changed = !(screen.cell(r, c) == shown_[index(r, c, cols)]);
      }
      if (!changed) continue;
      for (int c = 0; c < visible; ++c) {
        const Cell& cell = screen.cell(r, c);
        shown_[index(r, c, cols)] = cell;
        row[static_cast<size_t>(c)] = char_info(screen, r, c);
      }
      SMALL_RECT target{window_.Left, static_cast<SHORT>(window_.Top + r),
                        static_cast<SHORT>(window_.Left + visible - 1), static_cast<SHORT>(window_.Top + r)};
      WriteConsoleOutputW(out_, row.data(), COORD{static_cast<SHORT>(visible), 1}, COORD{0, 0},
                          &target);
    }
    dirty_ = false;
    const CursorPosition cursor = screen.cursor();
    SetConsoleCursorPosition(out_, COORD{static_cast<SHORT>(window_.Left + std::min(cursor.col, visible - 1)),
                                         static_cast<SHORT>(window_.Top + cursor.row)});
  }

  void set_cursor_visible(bool visible) override {
    CONSOLE_CURSOR_INFO cursor = saved_cursor_;
    cursor.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(out_, &cursor);
  }

  // Each line written to a console owns its row: blanks fill the rest of it, so no text the
  // screen left (the form's hint) shows after a cancel line.
  void write_error(const Text& t) override {
    DWORD mode = 0;
    if (!GetConsoleMode(err_, &mode)) {
      write_all(err_, t);
      return;
    }
    const size_t width = static_cast<size_t>(window_.Right - window_.Left + 1);
    std::string padded;
    size_t line = 0;  // characters on the row so far
    for (const char c : t) {
      if (c == '\n') {
        if (line + 1 < width) padded.append(width - 1 - line, ' ');
        line = 0;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++line;
      }
      padded += c;
    }
    write_all(err_, padded);
  }

  void restore(const Screen& screen) override {
    if (restored_) return;
    restored_ = true;
    // The screen stays as it is; the prompt comes on the line after the cursor.
    const int row = std::min<int>(screen.cursor().row + 1, window_.Bottom - window_.Top);
    SetConsoleCursorPosition(out_, COORD{window_.Left, static_cast<SHORT>(window_.Top + row)});
    SetConsoleTextAttribute(out_, saved_info_.wAttributes);
    SetConsoleCursorInfo(out_, &saved_cursor_);
  }

  void redraw_all(const Screen& screen) override {
    dirty_ = true;
    refresh(screen);
  }

 private:
  static size_t index(int r, int c, int cols) {
    return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
  }

  static CHAR_INFO char_info(const Screen& screen, int r, int c) {
    const Cell& cell = screen.cell(r, c);
    CHAR_INFO info{};
    WORD attributes = cell.pair == ColourPair::Field
                          ? BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE
                          : FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    // The second cell of a wide character shows the same character, marked as its trailing half.
    const bool trailing = cell.ch == kWideContinuation && c > 0;
    if (trailing) {
      attributes |= COMMON_LVB_TRAILING_BYTE;
    } else if (c + 1 < screen.cols() && screen.cell(r, c + 1).ch == kWideContinuation) {
      attributes |= COMMON_LVB_LEADING_BYTE;
    }
    info.Char.UnicodeChar = console_character(trailing ? screen.cell(r, c - 1) : cell);
    info.Attributes = attributes;
    return info;
  }

  HANDLE out_;
  HANDLE err_;
  SMALL_RECT window_;
  CONSOLE_SCREEN_BUFFER_INFO saved_info_;
  CONSOLE_CURSOR_INFO saved_cursor_{};
  std::vector<Cell> shown_;
  bool dirty_ = true;
  bool restored_ = false;
};

}  // namespace

wchar_t console_character(const Cell& cell) {
  if (cell.ch > 0xFFFF) return L'?';
  std::wstring letter(1, static_cast<wchar_t>(cell.ch));
  for (const char32_t mark : cell.marks) {
    if (mark != 0 && mark <= 0xFFFF) letter += static_cast<wchar_t>(mark);
  }
  if (letter.size() == 1) return letter[0];
  // Composed by the system's own tables; the first character is the letter with as many of its
  // marks as Unicode composes with it.
  wchar_t composed[8] = {};
  const int n = FoldStringW(MAP_PRECOMPOSED, letter.c_str(), static_cast<int>(letter.size()),
                            composed, 8);
  return n > 0 ? composed[0] : letter[0];
}

std::unique_ptr<Console> make_windows_console(void* stop_event) {
  const HANDLE stop = static_cast<HANDLE>(stop_event);
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  std::unique_ptr<KeySource> keys;
  if (GetConsoleMode(in, &mode)) {
    keys = std::make_unique<ConsoleKeys>(in, stop);
  } else {
    keys = std::make_unique<StreamKeys>(std::make_unique<HandleBytes>(in, stop));
  }
  int rows = ScreenConsole::kDefaultRows;
  int cols = ScreenConsole::kDefaultCols;
  std::unique_ptr<Display> display;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleMode(out, &mode) && GetConsoleScreenBufferInfo(out, &info)) {
    // The visible window's size is the screen size.
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    cols = std::max(info.srWindow.Right - info.srWindow.Left + 1, ScreenConsole::kNarrowestCols);
    display = std::make_unique<ConsoleDisplay>(out, err, info.srWindow, info);
  } else {
    display = std::make_unique<PlainDisplay>([out](std::string_view b) { write_all(out, b); },
                                             [err](std::string_view b) { write_all(err, b); });
  }
  return std::make_unique<ScreenConsole>(rows, cols, std::move(keys), std::move(display));
}

}  // namespace convela
