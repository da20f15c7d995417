// The bytes of a POSIX file descriptor (standard input, a terminal) for StreamKeys, with the stop,
// suspend and resize signals that SignalWatch holds back acting like keys. A terminal that goes
// away (its window closed: end of file, EIO, a hang-up) is a stop, never the end of the input:
// the form must not end as if PgDn had been pressed and start a run with what was typed.
#pragma once

#include "console/stream_keys.h"
#include "platform/signal_watch_posix.h"

namespace convela {

class DescriptorBytes : public ByteStream {
 public:
  DescriptorBytes(int fd, SignalWatch& signals, bool terminal = false)
      : fd_(fd), signals_(signals), terminal_(terminal) {}
  bool read_available(int milliseconds, std::string& into, bool& ended) override;
  std::optional<Key> outside_event() override;
  // Stopped as SIGTSTP would have stopped it; SIGCONT continues from here.
  void suspend() override;

 private:
  int fd_;
  SignalWatch& signals_;
  bool terminal_;
  bool gone_ = false;  // the terminal went away
};

}  // namespace convela
