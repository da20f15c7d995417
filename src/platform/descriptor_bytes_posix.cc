/*
 * The end of a terminal is remembered in gone_ while reading, and reaches the caller as a
 * Ctrl+Break key when it next asks for outside events.
 */
#include "platform/descriptor_bytes_posix.h"

#include <signal.h>
#include <unistd.h>

#include "platform/io_posix.h"

namespace convela {

bool DescriptorBytes::read_available(int milliseconds, std::string& into, bool& ended) {
  if (gone_) return false;
  bool end = false;
  const bool any = convela::read_available(fd_, milliseconds, into, end);
  if (end && terminal_) {
    gone_ = true;
  } else if (end) {
    ended = true;
  }
  return any;
}

// Of several pending requests a stop wins, then a suspend, then a redraw.
std::optional<Key> DescriptorBytes::outside_event() {
  if (gone_ || signals_.stop_requested()) return Key{KeyCode::CtrlBreak, 0};
  if (signals_.suspend_requested()) return Key{KeyCode::Suspend, 0};
  if (signals_.redraw_requested()) return Key{KeyCode::Redraw, 0};
  return std::nullopt;
}

// SIGSTOP cannot be blocked or caught, so this works while SIGTSTP is held back.
void DescriptorBytes::suspend() { ::kill(::getpid(), SIGSTOP); }

}  // namespace convela
