#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace convela {

// Writes all the bytes to a file descriptor, going on after interruptions; gives up on an error
// (a full disk, a file-size limit). Returns how many bytes were written.
std::size_t write_all(int fd, std::string_view bytes);

// Writes the bytes to a descriptor that may block (a pipe, a terminal): a little at a time, each
// piece whole escape sequences, and never blocking, so that `stopped` is asked at least every
// 50 ms even while nobody reads. Once it answers true nothing waits any more: the bytes not
// yet written are only offered (offer_without_waiting), and `given_up` is set when the descriptor
// did not take them all; from then on every write is only offered. So the bytes that put a
// terminal back are always offered after a stop, and the screen's own bytes given up are cut
// between two escape sequences, never inside one. Returns how many were written.
std::size_t write_unless_stopped(int fd, std::string_view bytes, const std::function<bool()>& stopped,
                                 bool& given_up);

// Offers the bytes without ever blocking: written with the descriptor in non-blocking mode (its
// own mode given back after), whole escape sequences at a time; what it has not taken within
// `patience` milliseconds is given up. A terminal that took too little has the output it has not
// shown yet dropped, then CAN, which ends an escape sequence it was reading, and the rest offered
// once more. Calls only what a signal handler may call. Returns how many were taken.
std::size_t offer_without_waiting(int fd, std::string_view bytes, int patience);

// Where a piece of at most `most` bytes from `from` ends so that it holds whole escape sequences
// and whole UTF-8 letters; a single sequence longer than `most` is a piece of its own.
std::size_t piece_end(std::string_view bytes, std::size_t from, std::size_t most);

// Waits up to `milliseconds` for the descriptor to take bytes. True when it will, or when it is
// unusable (so that a write will tell).
bool wait_writable(int fd, int milliseconds);

// Waits up to `milliseconds` for the descriptor to become readable. True when it has bytes, has
// reached its end, or is unusable (so that a read will tell).
bool wait_readable(int fd, int milliseconds);

// Waits up to `milliseconds` for bytes and appends what is there to `into`. False when nothing
// came in that time; `ended` is set at the end of the input or when the descriptor cannot be read.
bool read_available(int fd, int milliseconds, std::string& into, bool& ended);

}  // namespace convela
