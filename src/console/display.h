// What shows the screen model (a terminal, printed lines, the Windows console, or nothing in the
// tests), and the byte writers that displays write through.
#pragma once

#include <functional>
#include <string_view>

#include "console/screen.h"
#include "text/text.h"

namespace convela {

// Writes bytes somewhere: standard output, standard error, a test's buffer.
using ByteWriter = std::function<void(std::string_view)>;

// What shows the screen model: a terminal, printed lines, or nothing (tests).
class Display {
 public:
  virtual ~Display() = default;
  virtual void attach(Screen&) {}
  virtual void refresh(const Screen&) {}  // the model changed
  virtual void form_closed(const Screen&) {}
  virtual void set_cursor_visible(bool) {}
  virtual void write_error(const Text& t) = 0;
  virtual void restore(const Screen&) {}
  // The program is being suspended: the terminal is put back as it was found meanwhile.
  virtual void suspend(const Screen&) {}
  // What the terminal shows can no longer be trusted (a resume, a resize): draw it all again.
  virtual void redraw_all(const Screen&) {}
  // True while the display only prints each row once it is complete and reads nothing else of the
  // screen: a line that fits its row as it is may then be handed over as text (print_line), the
  // screen model catching up only when something else is done.
  virtual bool prints_lines() const { return false; }
  // A completed row's text, as the row would read: printable ASCII, shorter than the row.
  virtual void print_line(std::string_view) {}
};

}  // namespace convela
