#include "platform/terminal_keys_posix.h"

#include "platform/descriptor_bytes_posix.h"

namespace convela {

namespace {
constexpr int kLoneEscMilliseconds = 50;
}

struct TerminalKeys::SavedMode {
  termios mode;
  bool raw = false;
};

TerminalKeys::TerminalKeys(int fd, SignalWatch& signals)
    : StreamKeys(std::make_unique<DescriptorBytes>(fd, signals, /*terminal=*/true),
                 kLoneEscMilliseconds),
      fd_(fd),
      saved_(std::make_unique<SavedMode>()) {
  if (tcgetattr(fd, &saved_->mode) != 0) return;
  // 08 is Backspace only on a terminal whose erase character is 08; elsewhere Ctrl+Backspace.
  set_decoder(DecoderSettings{saved_->mode.c_cc[VERASE] == 0x08});
  const termios raw = raw_mode();
  // A signal that ends the program puts this mode back first.
  signals.rescue_terminal_mode(fd, saved_->mode);
  // The input is not flushed: keys typed before the form appears are kept, as on Windows.
  saved_->raw = tcsetattr(fd, TCSADRAIN, &raw) == 0;
}

termios TerminalKeys::raw_mode() const {
  termios raw = saved_->mode;
  // Every key reaches the program as typed: no echo, no line editing, no signals from Ctrl+C
  // (byte 03 is the cancel key), no flow control, no translation of CR or of the output.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void TerminalKeys::suspend() {
  // The terminal's own mode while the program is stopped, raw mode again once it continues.
  const bool was_raw = saved_->raw;
  restore();
  StreamKeys::suspend();
  const termios raw = raw_mode();
  if (was_raw) saved_->raw = tcsetattr(fd_, TCSADRAIN, &raw) == 0;
}

void TerminalKeys::resumed() {
  const termios raw = raw_mode();
  if (saved_->raw) tcsetattr(fd_, TCSADRAIN, &raw);
}

TerminalKeys::~TerminalKeys() { restore(); }

void TerminalKeys::restore() {
  if (!saved_->raw) return;
  tcsetattr(fd_, TCSADRAIN, &saved_->mode);
  saved_->raw = false;
}

}  // namespace convela
