#include "console/stream_keys.h"

namespace convela {

namespace {
// While a key is waited for, what comes from outside the stream is looked at this often.
constexpr int kOutsideCheckMilliseconds = 100;
}

std::optional<Key> StreamKeys::next_key(bool wait) {
  for (;;) {
    if (std::optional<Key> event = bytes_->outside_event()) return event;
    if (!pending_.empty()) {
      std::optional<Key> key = take_key(pending_, !ended_, settings_);
      if (!key && lone_esc_wait_ > 0 && !fill(lone_esc_wait_)) {
        key = take_key(pending_, false, settings_);  // silence: a lone ESC is Esc
      }
      if (key) return key;
    } else if (ended_) {
      return Key{KeyCode::EndOfInput, 0};
    }
    if (ended_) continue;
    if (!fill(wait ? kOutsideCheckMilliseconds : 0) && !wait) return std::nullopt;
  }
}

}  // namespace convela
