#include "platform/stream_keys.h"

#include "platform/key_decoder.h"
#include "platform/posix_io.h"

namespace convela {

namespace {
constexpr int kSignalCheckMilliseconds = 100;
}

bool StreamKeys::fill(int milliseconds) {
  return read_available(fd_, milliseconds, pending_, ended_);
}

std::optional<Key> StreamKeys::next_key(bool wait) {
  for (;;) {
    if (signals_.stop_requested()) return Key{KeyCode::CtrlBreak, 0};
    if (!pending_.empty()) {
      const DecodedKey decoded = decode_key(pending_, !ended_);
      if (decoded.complete) {
        pending_.erase(0, decoded.consumed);
        return decoded.key;
      }
    } else if (ended_) {
      return Key{KeyCode::EndOfInput, 0};
    }
    if (ended_) continue;
    if (!fill(wait ? kSignalCheckMilliseconds : 0) && !wait) return std::nullopt;
  }
}

}  // namespace convela
