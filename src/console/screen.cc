#include "console/screen.h"

#include <algorithm>

#include "console/char_width.h"
#include "text/utf8.h"

namespace convela {

namespace {

char32_t shown(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) || is_format_character(ch)) return U'?';
  return ch;
}

// The character that starts at byte i of t, and how many bytes it takes.
char32_t character_at(std::string_view t, size_t i, Charset charset, size_t& length) {
  char32_t ch = static_cast<unsigned char>(t[i]);
  length = 1;
  if (charset == Charset::Utf8 && ch >= 0x80) {
    const Utf8Sequence sequence = utf8_sequence(t.substr(i));
    if (sequence.status == Utf8Sequence::Valid) {
      ch = sequence.code;
      length = sequence.length;
    }
  }
  return shown(ch);
}

void blank_keeping_pair(Cell& cell) { cell = Cell{U' ', cell.pair}; }

}  // namespace

std::u32string screen_characters(const Text& t, Charset charset) {
  std::u32string out;
  out.reserve(t.size());
  for (size_t i = 0, length = 0; i < t.size(); i += length) {
    out.push_back(character_at(t, i, charset, length));
  }
  return out;
}

Screen::Screen(int rows, int cols)
    : rows_(std::max(rows, 1)), cols_(std::max(cols, 1)),
      cells_(static_cast<size_t>(rows_) * static_cast<size_t>(cols_)) {}

size_t Screen::index(int row, int col) const {
  int stored = first_row_ + row;  // rows are never more than rows_ apart: no division needed
  if (stored >= rows_) stored -= rows_;
  return static_cast<size_t>(stored) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
}

const Cell& Screen::cell(int row, int col) const { return cells_[index(row, col)]; }

void Screen::clear() {
  std::fill(cells_.begin(), cells_.end(), Cell());
  first_row_ = 0;
  cursor_ = {0, 0};
  last_written_ = kNoLetter;
  scrolled_ = 0;
}

void Screen::move_cursor(int row, int col) {
  cursor_ = {std::clamp(row, 0, rows_ - 1), std::clamp(col, 0, cols_ - 1)};
  last_written_ = kNoLetter;
}

void Screen::scroll_up() {
  if (observer_ != nullptr) observer_->scrolling_off(0);
  // The rows are kept in a ring: the top row, blanked, becomes the bottom one.
  const auto top = cells_.begin() + static_cast<long>(index(0, 0));
  std::fill(top, top + cols_, Cell());
  first_row_ = (first_row_ + 1) % rows_;
  ++scrolled_;
  if (last_written_.row >= 0) --last_written_.row;  // moved up with its row, or gone with it
}

void Screen::pass_rows(int count) {
  cursor_.col = 0;
  last_written_ = kNoLetter;
  for (; count > 0 && cursor_.row + 1 < rows_; --count) {
    ++cursor_.row;
    blank_rest_of_row();
  }
  // Below the bottom row: once every row has scrolled off, further scrolls only count.
  const int scrolls = std::min(count, rows_);
  for (int n = 0; n < scrolls; ++n) scroll_up();
  scrolled_ += count - scrolls;
}

void Screen::next_row() {
  if (observer_ != nullptr) observer_->row_completed(cursor_.row);
  cursor_.col = 0;
  if (cursor_.row + 1 >= rows_) {
    scroll_up();
  } else {
    ++cursor_.row;
  }
}

void Screen::add_mark(CursorPosition at, char32_t mark) {
  if (at.row < 0) return;  // no letter to draw it over
  if (at.col > 0 && cells_[index(at.row, at.col)].ch == kWideContinuation) --at.col;
  for (char32_t& slot : cells_[index(at.row, at.col)].marks) {
    if (slot == 0) {
      slot = mark;
      return;
    }
  }
}

void Screen::set_cell(int row, int col, Cell cell) {
  Cell& here = cells_[index(row, col)];
  // A wide character that loses one of its halves loses the other as well, as on a terminal.
  if (here.ch == kWideContinuation && col > 0) {
    blank_keeping_pair(cells_[index(row, col - 1)]);
  } else if (col + 1 < cols_ && cells_[index(row, col + 1)].ch == kWideContinuation) {
    blank_keeping_pair(cells_[index(row, col + 1)]);
  }
  here = cell;
}

int Screen::put_cells(int row, int col, char32_t ch, ColourPair pair) {
  if (!is_wide(ch)) {
    set_cell(row, col, Cell{ch, pair});
    return 1;
  }
  set_cell(row, col, Cell{ch, pair});
  set_cell(row, col + 1, Cell{kWideContinuation, pair});
  return 2;
}

size_t Screen::put_plain(std::string_view t, size_t i) {
  // The run goes at most to the end of the cursor's row, whose cells stand side by side.
  Cell* const row = &cells_[index(cursor_.row, 0)];
  const int cols = cols_;
  const int first_col = cursor_.col;
  const size_t most = std::min(t.size() - i, static_cast<size_t>(cols - first_col));
  size_t n = 0;
  while (n < most && t[i + n] >= 0x20 && t[i + n] < 0x7F) ++n;
  // A wide character among the cells taken, or just after them, loses its other half as well.
  const int last = std::min(first_col + static_cast<int>(n), cols - 1);
  bool wide = false;
  for (int col = first_col; col <= last; ++col) wide |= row[col].ch == kWideContinuation;
  for (size_t k = 0; k < n; ++k) {
    const Cell plain{static_cast<char32_t>(t[i + k]), ColourPair::Standard};
    if (wide) {
      set_cell(cursor_.row, first_col + static_cast<int>(k), plain);
    } else {
      row[first_col + static_cast<int>(k)] = plain;
    }
  }
  cursor_.col = first_col + static_cast<int>(n);
  if (n > 0) last_written_ = {cursor_.row, cursor_.col - 1};
  if (cursor_.col >= cols) next_row();
  return n;
}

void Screen::put_char(char32_t ch, ColourPair pair) {
  // A combining mark takes no cell: it is drawn over the character written before it.
  if (is_combining_mark(ch)) return add_mark(last_written_, ch);
  // A wide character that does not fit in the row's last column goes to the next row whole.
  if (is_wide(ch) && cursor_.col + 1 >= cols_) next_row();
  last_written_ = cursor_;
  cursor_.col += put_cells(cursor_.row, cursor_.col, ch, pair);
  if (cursor_.col >= cols_) next_row();
}

void Screen::write(const Text& t, Charset charset) { write_text(t, charset, false); }

void Screen::blank_rest_of_row() {
  for (int col = cursor_.col; col < cols_; ++col) set_cell(cursor_.row, col, Cell());
}

void Screen::write_text(const Text& t, Charset charset, bool own_rows) {
  for (size_t i = 0, length = 0; i < t.size(); i += length) {
    if (own_rows && (t[i] == '\n' || (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n'))) {
      blank_rest_of_row();
    }
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      next_row();
      last_written_ = kNoLetter;
      length = 2;
    } else if (t[i] == '\r') {
      cursor_.col = 0;
      last_written_ = kNoLetter;
      length = 1;
    } else if (t[i] == '\n') {
      next_row();
      last_written_ = kNoLetter;
      length = 1;
    } else if (t[i] >= 0x20 && t[i] < 0x7F) {
      length = put_plain(t, i);
    } else {
      put_char(character_at(t, i, charset, length), ColourPair::Standard);
    }
  }
}

void Screen::show_on_new_line(const Text& t) {
  next_row();
  last_written_ = kNoLetter;
  const int rows_before = scrolled_;
  const CursorPosition start = cursor_;
  write_text(t, Charset::Utf8, true);
  // T ended exactly at the row's end when the cursor went on to a new row without a line end:
  // that row is not T's.
  const bool ended_by_wrap = !t.empty() && t.back() != '\n' && cursor_.col == 0 &&
                             (cursor_.row != start.row || scrolled_ != rows_before);
  // A lone CR at its end took the cursor back over T's own row.
  const bool back_over_t = !t.empty() && t.back() == '\r';
  if (!ended_by_wrap && !back_over_t) blank_rest_of_row();
}

void Screen::put_at(int row, int col, const Text& t) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
  const int drawn = draw_cells(row, col, t, ColourPair::Standard, Charset::Utf8);
  cursor_ = {row, std::min(col + drawn, cols_ - 1)};
}

void Screen::draw_at(int row, int col, const Text& t, ColourPair pair, Charset charset) {
  if (row < 0 || row >= rows_ || col < 0) return;
  draw_cells(row, col, t, pair, charset);
}

int Screen::draw_cells(int row, int col, const Text& t, ColourPair pair, Charset charset) {
  int c = col;
  CursorPosition last = kNoLetter;  // the character this text drew last
  for (char32_t ch : screen_characters(t, charset)) {
    if (is_combining_mark(ch)) {
      add_mark(last, ch);
      continue;
    }
    if (c + (is_wide(ch) ? 1 : 0) >= cols_) break;  // cut at the right edge
    last = {row, c};
    c += put_cells(row, c, ch, pair);
  }
  return c - col;
}

std::string Screen::row_text(int row) const {
  std::string out;
  append_row_text(row, out);
  return out;
}

void Screen::append_row_text(int row, std::string& out) const {
  const Cell* const cells = &cells_[index(row, 0)];
  int end = cols_;
  while (end > 0 && cells[end - 1].ch == U' ') --end;
  // Room for the longest form, four bytes a character and its marks; cut back to what was
  // written.
  const size_t start = out.size();
  out.resize(start + 4 * (1 + kMarksPerCell) * static_cast<size_t>(end));
  char* at = out.data() + start;
  for (int c = 0; c < end; ++c) {
    const char32_t ch = cells[c].ch;
    if (ch == kWideContinuation) continue;  // the second cell of a wide character
    if (ch < 0x80) {
      *at++ = static_cast<char>(ch);
    } else {
      const std::string bytes = utf8_of(ch);
      at = std::copy(bytes.begin(), bytes.end(), at);
    }
    for (const char32_t mark : cells[c].marks) {
      if (mark == 0) break;
      const std::string bytes = utf8_of(mark);
      at = std::copy(bytes.begin(), bytes.end(), at);
    }
  }
  out.resize(static_cast<size_t>(at - out.data()));
}

}  // namespace convela
