#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace convela {

// Writes all the bytes to a file descriptor, going on after interruptions; gives up on an error
// (a full disk, a file-size limit). Returns how many bytes were written.
std::size_t write_all(int fd, std::string_view bytes);

// Writes the bytes to a descriptor that may block (a pipe, a terminal): a little at a time, and
// only once it takes them, so that `stopped` is asked at least every 50 ms even while nobody reads.
// Once it answers true, a descriptor that takes no byte for 200 ms is given up, with the bytes not
// yet written, and `given_up` is set: from then on nothing more is written to it. (A terminal that
// reads goes on taking the bytes that put it back as it was found.) Returns how many were written.
std::size_t write_unless_stopped(int fd, std::string_view bytes, const std::function<bool()>& stopped,
                                 bool& given_up);

// Waits up to `milliseconds` for the descriptor to become readable. True when it has bytes, has
// reached its end, or is unusable (so that a read will tell).
bool wait_readable(int fd, int milliseconds);

// Waits up to `milliseconds` for bytes and appends what is there to `into`. False when nothing
// came in that time; `ended` is set at the end of the input or when the descriptor cannot be read.
bool read_available(int fd, int milliseconds, std::string& into, bool& ended);

}  // namespace convela
