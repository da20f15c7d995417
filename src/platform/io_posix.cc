#include "platform/io_posix.h"

#include <poll.h>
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

std::size_t write_unless_stopped(int fd, std::string_view bytes, const std::function<bool()>& stopped,
                                 bool& given_up) {
  // A pipe that polls writable takes a write of up to PIPE_BUF bytes without blocking.
  constexpr std::size_t kPiece = 512;
  constexpr int kLookAgain = 50;    // milliseconds
  constexpr int kPatience = 4;      // looks without progress after a stop: 200 ms
  std::size_t done = 0;
  int idle_after_stop = 0;
  while (done < bytes.size() && !given_up) {
    pollfd p {fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, kLookAgain);
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
      if (stopped() && ++idle_after_stop >= kPatience) given_up = true;
      continue;
    }
    if (ready < 0 || (p.revents & (POLLERR | POLLNVAL)) != 0) break;
    const ssize_t n = ::write(fd, bytes.data() + done, std::min(kPiece, bytes.size() - done));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the reader is gone, or the terminal
    done += static_cast<std::size_t>(n);
    idle_after_stop = 0;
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
