#include "platform/io_posix.h"

#include <poll.h>
#include <unistd.h>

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
