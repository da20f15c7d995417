#include "console/vt_display.h"

#include <algorithm>

#include "text/utf8.h"
#include "console/vt_sequences.h"

namespace convela {

void VtDisplay::attach(Screen& screen) {
  screen_ = &screen;
  screen.set_observer(this);
  shown_.assign(static_cast<size_t>(screen.rows()) * static_cast<size_t>(screen.cols()), Cell());
}

bool VtDisplay::draw_changes(const Screen& screen, std::string& bytes) {
  bool changed = false;
  if (!started_) {
    // The first drawing starts from a cleared screen in the standard colours.
    bytes += vt::kAutowrapOff + vt::kStandardColours + vt::kClearScreen;
    started_ = true;
  }
  ColourPair current = ColourPair::Standard;
  bytes += vt::kStandardColours;
  const int cols = screen.cols();
  // Columns past the terminal's right edge are not drawn: the rows are cut there.
  const int visible = std::min(cols, visible_cols_);
  for (int r = 0; r < screen.rows(); ++r) {
    int next_col = -1;  // where the terminal's cursor stands after the last cell drawn
    for (int c = 0; c < visible; ++c) {
      const Cell& cell = screen.cell(r, c);
      Cell& was = shown_[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
      if (cell == was) continue;
      was = cell;
      changed = true;
      // The second cell of a wide character is drawn with its first.
      if (cell.ch == kWideContinuation) continue;
      if (next_col != c) bytes += vt::move_to(r, c);
      if (cell.pair != current) {
        current = cell.pair;
        bytes += current == ColourPair::Field ? vt::kFieldColours : vt::kStandardColours;
      }
      const bool wide = c + 1 < cols && screen.cell(r, c + 1).ch == kWideContinuation;
      if (wide && c + 1 >= visible) {
        bytes += ' ';  // half of it would stand past the edge
        next_col = c + 1;
        continue;
      }
      bytes += utf8_of(cell.ch);
      for (const char32_t mark : cell.marks) {
        if (mark != 0) bytes += utf8_of(mark);  // drawn by the terminal over the character
      }
      next_col = c + (wide ? 2 : 1);
      if (wide) shown_[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c + 1)] =
          screen.cell(r, c + 1);
    }
  }
  if (current != ColourPair::Standard) bytes += vt::kStandardColours;
  bytes += vt::move_to(screen.cursor().row, std::min(screen.cursor().col, visible - 1));
  return changed;
}

void VtDisplay::refresh(const Screen& screen) {
  std::string& bytes = drawing_;
  bytes.clear();
  const bool scrolled = started_ && scrolls_ > 0;
  if (scrolled) {
    // The rows the model scrolled since the last drawing scroll the terminal too, with line feeds
    // on its bottom row, so that its scrollback keeps the lines that were shown.
    const int rows = screen.rows();
    const int n = std::min(scrolls_, rows);
    bytes += vt::move_to(rows - 1, 0) + std::string(static_cast<size_t>(n), '\n');
    const auto cells = static_cast<std::ptrdiff_t>(n) * static_cast<std::ptrdiff_t>(screen.cols());
    std::move(shown_.begin() + cells, shown_.end(), shown_.begin());
    std::fill(shown_.end() - cells, shown_.end(), Cell());
  }
  scrolls_ = 0;
  const bool changed = draw_changes(screen, bytes) || scrolled;
  // Nothing to send when no cell changed and the cursor stays where it was.
  const CursorPosition cursor = screen.cursor();
  if (!changed && cursor.row == shown_cursor_.row && cursor.col == shown_cursor_.col) return;
  shown_cursor_ = cursor;
  out_(bytes);
}

void VtDisplay::scrolling_off(int) {
  // The terminal is scrolled at the next drawing.
  ++scrolls_;
}

void VtDisplay::set_cursor_visible(bool visible) {
  // The terminal's own cursor shape is its normal one: it is left as the user has it.
  cursor_visible_ = visible;
  out_(visible ? vt::kShowCursor : vt::kHideCursor);
}

void VtDisplay::suspend(const Screen& screen) {
  if (!started_) return;
  // As at the end, but the screen is drawn again on resuming.
  out_(vt::move_to(screen.rows() - 1, 0) + "\r\n" + vt::kTerminalAsFound);
}

void VtDisplay::redraw_all(const Screen& screen) {
  // The next drawing starts again from a cleared screen.
  started_ = false;
  scrolls_ = 0;
  std::fill(shown_.begin(), shown_.end(), Cell());
  shown_cursor_ = {-1, -1};
  if (!cursor_visible_) out_(vt::kHideCursor);
  refresh(screen);
}

void VtDisplay::write_error(const Text& t) {
  if (!errors_on_screen_) {
    err_(t);
    return;
  }
  std::string bytes;
  for (const char c : t) {
    if (c == '\n') bytes += vt::kEraseToLineEnd;
    bytes += c;
  }
  err_(bytes);
}

void VtDisplay::restore(const Screen& screen) {
  if (restored_) return;
  restored_ = true;
  std::string bytes;
  if (started_) {
    // The screen stays as it is; the shell's prompt comes on the line after the cursor.
    bytes += vt::move_to(screen.cursor().row, screen.cursor().col) + "\r\n";
  }
  bytes += vt::kTerminalAsFound;
  out_(bytes);
}

}  // namespace convela
