#include "platform/io_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace convela {

std::size_t write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t piece_end(std::string_view bytes, std::size_t from, std::size_t most) {
  const std::size_t limit = std::min(bytes.size(), from + most);
  std::size_t at = from;
  while (at < bytes.size()) {
    std::size_t next = at + 1;
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1B && next < bytes.size()) {
      if (bytes[next] == '[') {
        // CSI: parameters and intermediates, then one final byte from 40 to 7E.
        ++next;
        while (next < bytes.size() && (static_cast<unsigned char>(bytes[next]) < 0x40 ||
                                       static_cast<unsigned char>(bytes[next]) > 0x7E)) {
          ++next;
        }
        next = std::min(next + 1, bytes.size());
      } else {
        ++next;
      }
    } else if (byte >= 0xC0) {
      while (next < bytes.size() && (static_cast<unsigned char>(bytes[next]) & 0xC0) == 0x80) ++next;
    }
    if (next > limit) return at > from ? at : next;
    at = next;
  }
  return at;
}

bool wait_writable(int fd, int milliseconds) {
  pollfd p {fd, POLLOUT, 0};
  const int n = ::poll(&p, 1, milliseconds);
  return n > 0;
}

namespace {

// The descriptor in non-blocking mode while the object lives, its own mode given back after (the
// mode belongs to the open terminal, which the shell shares).
class NonBlocking {
 public:
  explicit NonBlocking(int fd) : fd_(fd), flags_(::fcntl(fd, F_GETFL)) {
    set_ = flags_ >= 0 && (flags_ & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, flags_ | O_NONBLOCK) == 0;
  }
  ~NonBlocking() {
    if (set_) ::fcntl(fd_, F_SETFL, flags_);
  }
  NonBlocking(const NonBlocking&) = delete;
  NonBlocking& operator=(const NonBlocking&) = delete;

 private:
  int fd_;
  int flags_;
  bool set_ = false;
};

// Writes what the descriptor (in non-blocking mode) takes within `patience` milliseconds, from
// `done` on, whole escape sequences at a time; returns where it got.
std::size_t taken_within(int fd, std::string_view bytes, std::size_t done, int patience) {
  constexpr int kLook = 10;  // milliseconds between tries
  for (int waited = 0; done < bytes.size();) {
    const std::size_t end = piece_end(bytes, done, 256);
    const ssize_t n = ::write(fd, bytes.data() + done, end - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited < patience) {
      ::poll(nullptr, 0, kLook);
      waited += kLook;
      continue;
    }
    break;  // taken nothing in time, or the reader is gone
  }
  return done;
}

}  // namespace

std::size_t offer_without_waiting(int fd, std::string_view bytes, int patience) {
  const NonBlocking non_blocking(fd);
  std::size_t done = taken_within(fd, bytes, 0, patience);
  termios mode;
  if (done < bytes.size() && ::tcgetattr(fd, &mode) == 0) {
    // A terminal that takes too little in time: what it was given and has not shown yet is given
    // up, and CAN ends any escape sequence it was in the middle of, so that what follows is read
    // as such.
    ::tcflush(fd, TCOFLUSH);
    if (taken_within(fd, "\x18", 0, patience) == 1) done = taken_within(fd, bytes, done, patience);
  }
  return done;
}

std::size_t write_unless_stopped(int fd, std::string_view bytes, const std::function<bool()>& stopped,
                                 bool& given_up) {
  constexpr std::size_t kPiece = 512;
  constexpr int kLookAgain = 50;  // milliseconds
  constexpr int kOffer = 100;     // milliseconds a terminal may take to take bytes after a stop
  // Never blocking, so that a stop is seen within a moment whatever the reader does.
  const NonBlocking non_blocking(fd);
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (given_up || stopped()) {
      // After a stop nothing waits: the rest is offered, and what is not taken is given up.
      const std::size_t offered = offer_without_waiting(fd, bytes.substr(done), kOffer);
      if (offered < bytes.size() - done) given_up = true;
      return done + offered;
    }
    if (!wait_writable(fd, kLookAgain)) continue;
    const ssize_t n = ::write(fd, bytes.data() + done, piece_end(bytes, done, kPiece) - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) break;  // the reader is gone, or the terminal
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool wait_readable(int fd, int milliseconds) {
  pollfd p {fd, POLLIN, 0};
  const int n = ::poll(&p, 1, milliseconds);
  return n > 0;
}

bool read_available(int fd, int milliseconds, std::string& into, bool& ended) {
  if (!wait_readable(fd, milliseconds)) return false;
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended = true;  // end of input, a terminal that is gone, or no usable descriptor at all
  }
  return true;
}

}  // namespace convela
