#pragma once

#include <string>
#include <string_view>

namespace convela {

// Writes all the bytes to a file descriptor, going on after interruptions; gives up on an error
// (a full disk, a file-size limit). Returns how many bytes were written.
std::size_t write_all(int fd, std::string_view bytes);

// Waits up to `milliseconds` for the descriptor to become readable. True when it has bytes, has
// reached its end, or is unusable (so that a read will tell).
bool wait_readable(int fd, int milliseconds);

// Waits up to `milliseconds` for bytes and appends what is there to `into`. False when nothing
// came in that time; `ended` is set at the end of the input or when the descriptor cannot be read.
bool read_available(int fd, int milliseconds, std::string& into, bool& ended);

}  // namespace convela
