#pragma once

#include <optional>

#include "platform/key.h"
#include "platform/screen.h"
#include "text/text.h"

namespace convela {

// Where keys come from: a terminal, a script on standard input, or a test.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key; with `wait` false, nothing when no key is ready now. EndOfInput when the input
  // has ended.
  virtual std::optional<Key> next_key(bool wait) = 0;
  virtual void restore() {}
  // Stops the program until it is continued (after KeyCode::Suspend), the terminal's own mode
  // in force meanwhile.
  virtual void suspend() {}
  // The program may have been stopped and continued by others: the input mode is set again.
  virtual void resumed() {}
};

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
};

}  // namespace convela
