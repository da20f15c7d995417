/*
 * Gathers finished screen rows as text and hands them to the output in batches. Nothing is printed
 * until form_closed puts out the start screen; from then on the screen's observer calls and
 * print_line add lines to pending_, which write_out empties. skip_row_ and cursor_row_printed_
 * keep the cursor's row from being printed twice.
 */
#include "console/plain_display.h"

namespace convela {

void PlainDisplay::attach(Screen& screen) {
  screen_ = &screen;
  screen.set_observer(this);
}

void PlainDisplay::print(const std::string& line) {
  pending_ += line;
  end_line();
}

void PlainDisplay::end_line() {
  pending_ += '\n';
  if (pending_.size() >= kMostHeld) write_out();
}

void PlainDisplay::write_out() {
  if (pending_.empty()) return;
  out_(pending_);
  pending_.clear();
}

void PlainDisplay::refresh(const Screen&) { write_out(); }

void PlainDisplay::form_closed(const Screen& screen) {
  if (printing_) return;
  for (const std::string& line : scrolled_before_form_) print(line);
  scrolled_before_form_.clear();
  int last = screen.cursor().row;
  // Text below the cursor counts as part of the start screen; blank rows under both the cursor and
  // the last text are left out.
  for (int r = screen.rows() - 1; r > last; --r) {
    if (!screen.row_text(r).empty()) {
      last = r;
      break;
    }
  }
  for (int r = 0; r <= last; ++r) print(screen.row_text(r));
  printing_ = true;
  skip_row_ = screen.cursor().row;
  cursor_row_printed_ = true;
  write_out();
}

void PlainDisplay::row_completed(int row) {
  if (!printing_) return;
  if (row == skip_row_) {
    skip_row_ = -1;
    cursor_row_printed_ = false;
    return;
  }
  screen_->append_row_text(row, pending_);
  end_line();
  cursor_row_printed_ = false;
}

void PlainDisplay::print_line(std::string_view line) {
  // As a row reads: its trailing blanks dropped.
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  pending_ += line;
  end_line();
  cursor_row_printed_ = false;
}

void PlainDisplay::scrolling_off(int row_zero) {
  if (!printing_) scrolled_before_form_.push_back(screen_->row_text(row_zero));
  if (skip_row_ >= 0) --skip_row_;  // the skipped row moves up with the screen
}

void PlainDisplay::write_error(const Text& t) {
  // Held lines go out first, so the error text does not overtake output that came before it.
  write_out();
  err_(t);
}

void PlainDisplay::restore(const Screen& screen) {
  // The last row, left without a line end (the key wait's prompt), is printed at the end.
  if (printing_ && !cursor_row_printed_) {
    const std::string line = screen.row_text(screen.cursor().row);
    if (!line.empty()) print(line);
  }
  // Marks the row as dealt with, so a second restore does not print it again.
  cursor_row_printed_ = true;
  write_out();
}

}  // namespace convela
