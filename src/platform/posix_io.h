#pragma once

#include <string_view>

namespace convela {

// Writes all the bytes to a file descriptor, going on after interruptions; gives up on an error.
void write_all(int fd, std::string_view bytes);

// Waits up to `milliseconds` for the descriptor to become readable. True when it has bytes, has
// reached its end, or is unusable (so that a read will tell).
bool wait_readable(int fd, int milliseconds);

}  // namespace convela
