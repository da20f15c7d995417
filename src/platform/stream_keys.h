// Keys from standard input when it is not a terminal (a script, a pipe, a file): the bytes are
// decoded as a terminal's would be, without the wait for a lone ESC. At the end of the input every
// wait for a key ends at once.
#pragma once

#include <string>

#include "platform/key_source.h"
#include "platform/signal_watch.h"

namespace convela {

class StreamKeys : public KeySource {
 public:
  StreamKeys(int fd, SignalWatch& signals) : fd_(fd), signals_(signals) {}
  std::optional<Key> next_key(bool wait) override;

 private:
  // Reads what is available (waiting up to `milliseconds`); false when nothing came.
  bool fill(int milliseconds);

  int fd_;
  SignalWatch& signals_;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace convela
