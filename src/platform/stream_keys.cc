/*
 * Turns a descriptor's bytes into keys: each pass of next_key() looks at the signals first, then
 * decodes from pending_, and reads more only when no whole key is there.
 */
#include "platform/stream_keys.h"

#include "platform/posix_io.h"

#include <signal.h>
#include <unistd.h>

namespace convela {

namespace {
// The watched signals are blocked, so they cannot cut a wait short; this bounds how long one goes
// unnoticed.
constexpr int kSignalCheckMilliseconds = 100;
}

bool StreamKeys::fill(int milliseconds) {
  return read_available(fd_, milliseconds, pending_, ended_);
}

std::optional<Key> StreamKeys::next_key(bool wait) {
  for (;;) {
    if (signals_.stop_requested()) return Key{KeyCode::CtrlBreak, 0};
    if (signals_.suspend_requested()) return Key{KeyCode::Suspend, 0};
    if (signals_.redraw_requested()) return Key{KeyCode::Redraw, 0};
    if (!pending_.empty()) {
      std::optional<Key> key = take_key(pending_, !ended_, settings_);
      if (!key && lone_esc_wait_ > 0 && !fill(lone_esc_wait_)) {
        key = take_key(pending_, false, settings_);  // silence: a lone ESC is Esc
      }
      if (key) return key;
    } else if (ended_) {
      return Key{KeyCode::EndOfInput, 0};
    }
    // The fill above may have just met the end: the next pass decodes the remaining bytes without
    // expecting more.
    if (ended_) continue;
    if (!fill(wait ? kSignalCheckMilliseconds : 0) && !wait) return std::nullopt;
  }
}

void StreamKeys::suspend() {
  // Stopped as SIGTSTP would have stopped it; SIGCONT continues from here.
  ::kill(::getpid(), SIGSTOP);
}

}  // namespace convela
