// Keys from a terminal in raw mode: the bytes of xterm, tmux, the Linux console and the common
// emulators decoded into keys; a lone ESC is the Esc key after 50 ms of silence. The terminal's
// mode is saved first and put back by restore().
#pragma once

#include <memory>
#include <string>

#include "platform/key_decoder.h"
#include "platform/key_source.h"
#include "platform/signal_watch.h"

namespace convela {

class TerminalKeys : public KeySource {
 public:
  TerminalKeys(int fd, SignalWatch& signals);
  ~TerminalKeys() override;
  std::optional<Key> next_key(bool wait) override;
  void restore() override;

 private:
  bool fill(int milliseconds);

  struct SavedMode;
  int fd_;
  SignalWatch& signals_;
  std::unique_ptr<SavedMode> saved_;
  DecoderSettings settings_;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace convela
