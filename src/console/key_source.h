#pragma once

#include <optional>

#include "console/key.h"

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

}  // namespace convela
