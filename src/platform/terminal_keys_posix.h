// Keys from a terminal in raw mode: the bytes of xterm, tmux, the Linux console and the common
// emulators decoded into keys; a lone ESC is the Esc key after 50 ms of silence. The terminal's
// mode is saved first and put back by restore().
#pragma once

#include <termios.h>

#include <memory>

#include "console/stream_keys.h"
#include "platform/signal_watch_posix.h"

namespace convela {

class TerminalKeys : public StreamKeys {
 public:
  TerminalKeys(int fd, SignalWatch& signals);
  ~TerminalKeys() override;
  void restore() override;
  void suspend() override;
  void resumed() override;

 private:
  struct SavedMode;
  termios raw_mode() const;
  int fd_;
  std::unique_ptr<SavedMode> saved_;
};

}  // namespace convela
