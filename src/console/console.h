// The console as the run uses it: the three phrases (write at the cursor, show on a new line, put
// at), drawing at a position in a colour pair, the cursor, keys, and the error output.
#pragma once

#include "console/key.h"
#include "console/screen.h"
#include "text/text.h"

namespace convela {

class Console {
 public:
  virtual ~Console() = default;

  virtual int rows() const = 0;
  virtual int cols() const = 0;
  // Every cell blank in the standard pair, cursor at row 0, column 0.
  virtual void clear() = 0;
  // The console's normal text cursor, visible.
  virtual void set_normal_cursor() = 0;
  virtual CursorPosition cursor() const = 0;
  virtual void move_cursor(int row, int col) = 0;
  virtual void write_at_cursor(const Text& t) = 0;
  virtual void show_on_new_line(const Text& t) = 0;
  virtual void put_at(int row, int col, const Text& t) = 0;
  // Draws a text of typed 8-bit characters at a position without moving the cursor.
  virtual void draw_at(int row, int col, const Text& t, ColourPair pair) = 0;
  // Writes one typed 8-bit character at the cursor.
  virtual void write_character(unsigned char code) = 0;
  // Scrolls the whole screen up one row; the cursor stays where it is.
  virtual void scroll_up() = 0;
  virtual int scrolled_rows() const = 0;
  // The start screen and form are complete: a console that prints lines prints them now.
  virtual void form_closed() = 0;

  // Waits for one key press; keys typed ahead come first.
  virtual Key read_key() = 0;
  // Looks at the keyboard without waiting: true when a cancel key was pressed (or a stop signal
  // arrived). Other keys typed meanwhile are kept, up to 50, for the next read_key.
  virtual bool cancel_requested() = 0;
  // Draws what changed at once, whatever the drawing interval: a line that must be seen now.
  virtual void draw_now() = 0;
  // Forgets the keys typed ahead: they were typed while nothing asked for them.
  virtual void forget_typed_keys() = 0;

  virtual void write_error(const Text& t) = 0;
  // Puts the terminal back as it was found. Safe to call more than once.
  virtual void restore() = 0;
};

}  // namespace convela
