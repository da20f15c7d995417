#include "platform/terminal_keys.h"

#include <termios.h>

#include "platform/posix_io.h"

namespace convela {

namespace {
constexpr int kLoneEscMilliseconds = 50;
constexpr int kSignalCheckMilliseconds = 100;
}  // namespace

struct TerminalKeys::SavedMode {
  termios mode;
  bool raw = false;
};

TerminalKeys::TerminalKeys(int fd, SignalWatch& signals)
    : fd_(fd), signals_(signals), saved_(std::make_unique<SavedMode>()) {
  if (tcgetattr(fd_, &saved_->mode) != 0) return;
  settings_.erase_is_08 = saved_->mode.c_cc[VERASE] == 0x08;
  termios raw = saved_->mode;
  // Every key reaches the program as typed: no echo, no line editing, no signals from Ctrl+C
  // (byte 03 is the cancel key), no flow control, no translation of CR or of the output.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  saved_->raw = tcsetattr(fd_, TCSAFLUSH, &raw) == 0;
}

TerminalKeys::~TerminalKeys() { restore(); }

void TerminalKeys::restore() {
  if (!saved_->raw) return;
  tcsetattr(fd_, TCSADRAIN, &saved_->mode);
  saved_->raw = false;
}

bool TerminalKeys::fill(int milliseconds) {
  return read_available(fd_, milliseconds, pending_, ended_);
}

std::optional<Key> TerminalKeys::next_key(bool wait) {
  for (;;) {
    if (signals_.stop_requested()) return Key{KeyCode::CtrlBreak, 0};
    if (!pending_.empty()) {
      DecodedKey decoded = decode_key(pending_, !ended_, settings_);
      if (!decoded.complete && !fill(kLoneEscMilliseconds)) {
        decoded = decode_key(pending_, false, settings_);  // silence: a lone ESC is Esc
      }
      if (decoded.complete) {
        pending_.erase(0, decoded.consumed);
        return decoded.key;
      }
      continue;
    }
    if (ended_) return Key{KeyCode::EndOfInput, 0};
    if (!fill(wait ? kSignalCheckMilliseconds : 0) && !wait) return std::nullopt;
  }
}

}  // namespace convela
