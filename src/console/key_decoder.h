// Turns the bytes a terminal (or a script on standard input) sends into keys. Pure: no I/O, no
// timers; the caller owns the wait that tells a lone ESC from the start of a sequence.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace convela {

struct DecodedKey {
  bool complete = false;  // false: the bytes so far may be the start of a longer sequence
  Key key;
  size_t consumed = 0;    // bytes taken by `key`
};

struct DecoderSettings {
  bool erase_is_08 = false;  // the terminal's erase character is 08: then 08 is Backspace
};

// Decodes the first key of `bytes` (which must not be empty). When `more_may_follow` is false the
// bytes are all there is: a lone ESC is the Esc key and nothing is left incomplete.
DecodedKey decode_key(std::string_view bytes, bool more_may_follow, DecoderSettings settings = {});

// Takes the first whole key off the bytes read so far (which must not be empty); nothing while
// they may still be the start of a longer sequence.
std::optional<Key> take_key(std::string& pending, bool more_may_follow,
                            DecoderSettings settings = {});

}  // namespace convela
