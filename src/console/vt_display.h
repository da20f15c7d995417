// Shows the screen model on a terminal with VT sequences: only the cells that changed are drawn,
// and a scroll of the model is a scroll of the terminal. Nothing from a file or a record reaches
// the terminal except as printable characters: the model has already turned control bytes into "?".
#pragma once

#include <vector>

#include "console/display.h"
#include "console/plain_display.h"

namespace convela {

class VtDisplay : public Display, private ScreenObserver {
 public:
  // `visible_cols`: the terminal's width; the model's columns past it are not drawn.
  // `errors_on_screen`: the error output is the same terminal, where each line it writes owns its
  // row (the rest of the row blanked), so no text the screen left shows after it.
  VtDisplay(ByteWriter out, ByteWriter err, int visible_cols, bool errors_on_screen = false)
      : out_(std::move(out)), err_(std::move(err)), visible_cols_(visible_cols),
        errors_on_screen_(errors_on_screen) {}

  void attach(Screen& screen) override;
  void refresh(const Screen& screen) override;
  void set_cursor_visible(bool visible) override;
  void write_error(const Text& t) override;
  void restore(const Screen& screen) override;
  void suspend(const Screen& screen) override;
  void redraw_all(const Screen& screen) override;

 private:
  void row_completed(int) override {}
  void scrolling_off(int row_zero) override;
  // Appends the sequences that bring the terminal up to the model; true when a cell changed.
  bool draw_changes(const Screen& screen, std::string& bytes);

  ByteWriter out_;
  ByteWriter err_;
  int visible_cols_;
  bool errors_on_screen_;
  Screen* screen_ = nullptr;
  std::vector<Cell> shown_;  // what the terminal shows now
  CursorPosition shown_cursor_{-1, -1};
  int scrolls_ = 0;  // rows the model scrolled since the terminal was last drawn
  bool started_ = false;
  bool cursor_visible_ = false;
  bool restored_ = false;
  std::string drawing_;  // the bytes of one drawing, put together here each time
};

}  // namespace convela
