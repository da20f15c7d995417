// Keys from a stream of bytes: standard input when it is not a terminal (a script, a pipe, a
// file), or a terminal in raw mode (TerminalKeys). The bytes are decoded as a terminal's would be.
// On a stream, an ESC that may start a sequence waits for the next byte; on a terminal, 50 ms of
// silence after it make it the Esc key. At the end of the input every wait for a key ends at once.
#pragma once

#include <string>

#include "platform/key_decoder.h"
#include "platform/key_source.h"
#include "platform/signal_watch.h"

namespace convela {

class StreamKeys : public KeySource {
 public:
  StreamKeys(int fd, SignalWatch& signals) : fd_(fd), signals_(signals) {}
  std::optional<Key> next_key(bool wait) override;
  void suspend() override;

 protected:
  // A lone ESC is the Esc key after this many milliseconds of silence; 0 waits for the next byte.
  void set_lone_esc_wait(int milliseconds) { lone_esc_wait_ = milliseconds; }
  void set_decoder(DecoderSettings settings) { settings_ = settings; }
  int fd() const { return fd_; }

 private:
  // Reads what is available (waiting up to `milliseconds`); false when nothing came.
  bool fill(int milliseconds);

  int fd_;
  SignalWatch& signals_;
  DecoderSettings settings_;
  int lone_esc_wait_ = 0;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace convela
