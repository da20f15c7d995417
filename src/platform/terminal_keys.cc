#include "platform/terminal_keys.h"

#include <termios.h>

namespace convela {

namespace {
constexpr int kLoneEscMilliseconds = 50;
}

struct TerminalKeys::SavedMode {
  termios mode;
  bool raw = false;
};

TerminalKeys::TerminalKeys(int fd, SignalWatch& signals)
    : StreamKeys(fd, signals), saved_(std::make_unique<SavedMode>()) {
  set_lone_esc_wait(kLoneEscMilliseconds);
  if (tcgetattr(fd, &saved_->mode) != 0) return;
  // 08 is Backspace only on a terminal whose erase character is 08; elsewhere Ctrl+Backspace.
  set_decoder(DecoderSettings{saved_->mode.c_cc[VERASE] == 0x08});
  termios raw = saved_->mode;
  // Every key reaches the program as typed: no echo, no line editing, no signals from Ctrl+C
  // (byte 03 is the cancel key), no flow control, no translation of CR or of the output.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  saved_->raw = tcsetattr(fd, TCSAFLUSH, &raw) == 0;
}

TerminalKeys::~TerminalKeys() { restore(); }

void TerminalKeys::restore() {
  if (!saved_->raw) return;
  tcsetattr(fd(), TCSADRAIN, &saved_->mode);
  saved_->raw = false;
}

}  // namespace convela
