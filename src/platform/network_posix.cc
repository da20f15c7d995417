// TCP on POSIX: BSD sockets, non-blocking, waited on with poll.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/background_call.h"
#include "platform/deadline.h"
#include "platform/network.h"

namespace convela {

namespace {

// Resolves a host and opens a TCP connection that never blocks in a socket call, so each wait is a
// poll with a limit. connect_to runs the name look-up on another thread, then tries the addresses
// in list order, with one Deadline covering both stages. The first address that answers becomes a
// PosixConnection, which owns the descriptor from then on. Its send and receive rely on the
// non-blocking mode that connect_to set before connecting.
constexpr int kLook = 100;  // milliseconds between looks at a stop

class PosixConnection final : public Connection {
 public:
  explicit PosixConnection(int fd) : fd_(fd) {}
  ~PosixConnection() override { ::close(fd_); }
  PosixConnection(const PosixConnection&) = delete;
  PosixConnection& operator=(const PosixConnection&) = delete;

  // Tries to send first and polls only when the socket's buffer is full. One deadline covers all
  // the bytes, not each piece: of 1000 bytes with 600 taken, the remaining 400 have only the time
  // that is left. After false, part of the bytes may already have gone out.
  bool send(std::string_view bytes, int milliseconds) override {
    const Deadline deadline(milliseconds);
    while (!bytes.empty()) {
      // MSG_NOSIGNAL makes a connection closed by the peer an EPIPE error here instead of a
      // SIGPIPE, which would by default end the process.
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      const int left = deadline.left(INT_MAX);
      if (left == 0) return false;
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, left) < 0 && errno != EINTR) return false;
    }
    return true;
  }

  Received receive(char* into, std::size_t room, int milliseconds) override {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds);
    // An interrupted poll counts as Nothing, so Nothing can come back before the time is up.
    if (ready == 0 || (ready < 0 && errno == EINTR)) return Received{Received::Outcome::Nothing, 0};
    if (ready < 0) return Received{Received::Outcome::Failed, 0};
    const ssize_t n = ::recv(fd_, into, room, 0);
    if (n > 0) return Received{Received::Outcome::Bytes, static_cast<std::size_t>(n)};
    if (n == 0) return Received{Received::Outcome::Closed, 0};
    // Readiness from poll is only a hint; a recv that then finds no bytes is no failure.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Received{Received::Outcome::Nothing, 0};
    return Received{Received::Outcome::Failed, 0};
  }

 private:
  int fd_;
};

struct Addresses {
  addrinfo* list = nullptr;
  ~Addresses() {
    if (list != nullptr) ::freeaddrinfo(list);
  }
};

// Has no destructor, unlike Addresses, because it is handed between threads by value: copies that
// freed the list would free it twice. The default status is an error, so a Looked that was never
// filled in does not pass for a success.
struct Looked {
  int status = EAI_FAIL;
  addrinfo* list = nullptr;
};

}  // namespace

Connecting connect_to(const std::string& host, int port, int milliseconds,
                      const std::function<bool()>& stopped) {
  Connecting result;
  // The name's look-up counts in the time to connect, and a stop is seen while it waits.
  const Deadline deadline(milliseconds);
  const std::string service = std::to_string(port);
  // host and service are captured by value because the look-up may still be running after
  // connect_to has returned. The second function frees the list of a look-up that finishes too
  // late for anyone to take it.
  const BackgroundOutcome<Looked> looked = call_in_background<Looked>(
      [host, service] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        Looked found;
        found.status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found.list);
        return found;
      },
      [](Looked& late) {
        if (late.list != nullptr) ::freeaddrinfo(late.list);
      },
      deadline, kLook, stopped);
  if (looked.waited == Waited::Stopped) return Connecting{Connecting::Outcome::Stopped, nullptr};
  if (looked.waited == Waited::TimedOut) return Connecting{Connecting::Outcome::TimedOut, nullptr};
  // Takes the list over before the status is tested, so that every return below frees it.
  Addresses addresses;
  addresses.list = looked.result.list;
  if (looked.result.status != 0) {
    result.outcome = Connecting::Outcome::NoSuchHost;
    return result;
  }
  // Stands until an address is refused or its handshake fails. An address that fails at once in
  // another way leaves the outcome as it was: one refused, then one with no route at connect,
  // gives Refused.
  result.outcome = Connecting::Outcome::Failed;
  for (addrinfo* a = addresses.list; a != nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // Owns the descriptor from here, so each continue or return that does not pass the connection
    // on closes it.
    auto connection = std::make_unique<PosixConnection>(fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      result.outcome = Connecting::Outcome::Connected;
      result.connection = std::move(connection);
      return result;
    }
    if (errno == ECONNREFUSED) {
      result.outcome = Connecting::Outcome::Refused;
      continue;
    }
    // EINPROGRESS means the handshake has begun and goes on in the background; another error ends
    // this address.
    if (errno != EINPROGRESS) continue;
    int ready = 0;
    // An interrupted poll keeps the wait going, while another poll error ends it with ready below
    // zero, which is turned into EIO below.
    const Waited waited = wait_in_looks(deadline, kLook, stopped, [&](int milliseconds) {
      pollfd p{fd, POLLOUT, 0};
      ready = ::poll(&p, 1, milliseconds);
      return ready > 0 || (ready < 0 && errno != EINTR);
    });
    // A stop or a spent deadline ends the whole attempt, since the remaining addresses share the
    // same deadline.
    if (waited == Waited::Stopped) return Connecting{Connecting::Outcome::Stopped, nullptr};
    if (waited == Waited::TimedOut) return Connecting{Connecting::Outcome::TimedOut, nullptr};
    // A writable socket says only that the handshake is over, not that it succeeded; SO_ERROR
    // holds its result, zero for success.
    int error = 0;
    socklen_t length = sizeof error;
    if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = EIO;
    if (error == 0) return Connecting{Connecting::Outcome::Connected, std::move(connection)};
    result.outcome = error == ECONNREFUSED ? Connecting::Outcome::Refused : Connecting::Outcome::Failed;
  }
  return result;
}

}  // namespace convela
