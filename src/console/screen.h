// The program's own model of the console: a grid of cells (character, colour pair) with a cursor.
// The console phrases act on it; what a terminal or a line printer shows is drawn from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace convela {

enum class ColourPair {
  Standard,  // light grey on black
  Field,     // black on light grey: the input fields
};

// The second cell of a character that takes two (a wide character in the cell before it).
constexpr char32_t kWideContinuation = 0;

// How many combining marks a cell keeps over its character; a further one is not shown.
constexpr size_t kMarksPerCell = 2;

struct Cell {
  char32_t ch = U' ';
  ColourPair pair = ColourPair::Standard;
  // Combining marks drawn over ch (a grave accent over the "e" of a name saved decomposed),
  // in the order written; 0 where there is none.
  std::array<char32_t, kMarksPerCell> marks{};
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorPosition {
  int row = 0;
  int col = 0;
};

// Told what happens to rows, so that a printer of lines knows when one is complete.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void row_completed(int row) = 0;         // the cursor left the row downward
  virtual void scrolling_off(int row_zero) = 0;    // row 0 is about to scroll off the top
};

// How bytes become characters on the screen.
enum class Charset {
  Utf8,    // valid UTF-8 sequences are one character; other bytes 80-FF their ISO 8859-1 character
  Latin1,  // every byte is the ISO 8859-1 character of its code (typed 8-bit characters)
};

class Screen {
 public:
  Screen(int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  CursorPosition cursor() const { return cursor_; }
  const Cell& cell(int row, int col) const;
  void set_observer(ScreenObserver* observer) { observer_ = observer; }

  void clear();
  void move_cursor(int row, int col);
  // Write T at the cursor: 0D 0A, lone 0D and lone 0A move the cursor; a character in the last
  // column moves it to the next row; below the bottom row the screen scrolls up.
  void write(const Text& t, Charset charset = Charset::Utf8);
  // Show T on a new line: T owns the rows it is shown on, so the rest of each of them after T is
  // blanked (what an earlier text left there, such as the form's hint row, would read as part of
  // T). Writing at the cursor and putting at a position overwrite only as far as T reaches.
  void show_on_new_line(const Text& t);
  // Put T at row r, column c: no control byte interpreted, cut at the right edge, cursor after T.
  void put_at(int row, int col, const Text& t);
  // Draws bytes at a position in a colour pair without moving the cursor.
  void draw_at(int row, int col, const Text& t, ColourPair pair, Charset charset);
  void scroll_up();
  // The cursor moves down `count` rows to their start, as after `count` line ends, scrolling where
  // it must; the rows it reaches are blanked and the observer is told of no row completed (their
  // lines were printed as text already).
  void pass_rows(int count);
  int scrolled_rows() const { return scrolled_; }  // since the last clear

  // The row's characters as UTF-8, trailing blanks dropped.
  std::string row_text(int row) const;
  // The same, appended to `out`.
  void append_row_text(int row, std::string& out) const;

 private:
  void next_row();
  // Writes T at the cursor; with `own_rows`, first blanks the rest of the row at each line end.
  void write_text(const Text& t, Charset charset, bool own_rows);
  // Blanks the cursor's row from the cursor to its end.
  void blank_rest_of_row();
  void put_char(char32_t ch, ColourPair pair);
  // The printable ASCII bytes from t[i] on, in the standard pair at the cursor, as far as the end
  // of the cursor's row: the common case of put_char. Returns how many it took.
  size_t put_plain(std::string_view t, size_t i);
  // Sets one cell, blanking the other half of a wide character it cuts in two.
  void set_cell(int row, int col, Cell cell);
  // Puts a character at a position: one cell, or two for a wide one; returns how many.
  int put_cells(int row, int col, char32_t ch, ColourPair pair);
  // Adds a combining mark to the character at a position (to the first cell of a wide one).
  void add_mark(CursorPosition at, char32_t mark);
  // Draws a text from a position, cut at the right edge; returns how many cells it took.
  int draw_cells(int row, int col, const Text& t, ColourPair pair, Charset charset);
  size_t index(int row, int col) const;  // of the cell in cells_

  int rows_;
  int cols_;
  std::vector<Cell> cells_;  // the rows from first_row_ on, wrapping round, are rows 0, 1, ...
  int first_row_ = 0;
  CursorPosition cursor_;
  // Where the last character written at the cursor stands, for a combining mark that follows
  // it; kNoLetter when a line end, a move or a clear came after it.
  static constexpr CursorPosition kNoLetter{-1, 0};
  CursorPosition last_written_ = kNoLetter;
  int scrolled_ = 0;
  ScreenObserver* observer_ = nullptr;
};

// The characters that bytes give, decoded as the charset says; control characters (00-1F, 7F,
// 80-9F) become "?" so that nothing shown can act as a terminal control.
std::u32string screen_characters(const Text& t, Charset charset);

}  // namespace convela
