// The bytes of a POSIX file descriptor (standard input, a terminal) for StreamKeys, with the stop,
// suspend and resize signals that SignalWatch holds back acting like keys.
#pragma once

#include "console/stream_keys.h"
#include "platform/signal_watch_posix.h"

namespace convela {

class DescriptorBytes : public ByteStream {
 public:
  DescriptorBytes(int fd, SignalWatch& signals) : fd_(fd), signals_(signals) {}
  bool read_available(int milliseconds, std::string& into, bool& ended) override;
  std::optional<Key> outside_event() override;
  // Stopped as SIGTSTP would have stopped it; SIGCONT continues from here.
  void suspend() override;

 private:
  int fd_;
  SignalWatch& signals_;
};

}  // namespace convela
