// TCP on Windows: Winsock, non-blocking, waited on with WSAPoll.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/background_call.h"
#include "platform/deadline.h"
#include "platform/network.h"

namespace convela {

namespace {

// Resolves a host and opens a TCP connection through Winsock, with polls limited in time instead
// of blocking socket calls. connect_to starts Winsock, looks the name up on another thread and
// tries the addresses in list order, all against one Deadline. WSAStartup and WSACleanup are
// counted, so the connecting call, the look-up and each finished connection hold a use of their
// own, and none depends on how long the others live.
constexpr int kLook = 100;  // milliseconds between looks at a stop

// Winsock in use while the object lives (the system counts its uses).
class Winsock {
 public:
  Winsock() {
    WSADATA data;
    ready_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  // Only a startup that succeeded is paired with a cleanup; an extra one would take away a use
  // held by another object.
  ~Winsock() {
    if (ready_) WSACleanup();
  }
  Winsock(const Winsock&) = delete;
  Winsock& operator=(const Winsock&) = delete;
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
};

class WindowsConnection final : public Connection {
 public:
  explicit WindowsConnection(SOCKET s) : socket_(s) {}
  // This body runs before the members are destroyed, so the socket is closed while winsock_ still
  // keeps Winsock in use.
  ~WindowsConnection() override { closesocket(socket_); }
  WindowsConnection(const WindowsConnection&) = delete;
  WindowsConnection& operator=(const WindowsConnection&) = delete;

  bool send(std::string_view bytes, int milliseconds) override {
    const Deadline deadline(milliseconds);
    while (!bytes.empty()) {
      // Winsock takes the length as an int, so a call is given at most 1 << 30 bytes
      // (1,073,741,824). A view of 3 GiB therefore needs at least three rounds of the loop.
      const int piece = static_cast<int>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
      const int n = ::send(socket_, bytes.data(), piece, 0);
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) return false;
      // The time left of the one deadline for all the bytes; at zero the send gives up, though
      // earlier pieces may already have gone out.
      const int left = deadline.left(INT_MAX);
      if (left == 0) return false;
      WSAPOLLFD p{socket_, POLLWRNORM, 0};
      if (WSAPoll(&p, 1, left) == SOCKET_ERROR) return false;
    }
    return true;
  }

  Received receive(char* into, std::size_t room, int milliseconds) override {
    WSAPOLLFD p{socket_, POLLRDNORM, 0};
    const int ready = WSAPoll(&p, 1, milliseconds);
    if (ready == 0) return Received{Received::Outcome::Nothing, 0};
    if (ready == SOCKET_ERROR) return Received{Received::Outcome::Failed, 0};
    // Cutting the room down for the int parameter loses nothing: bytes that do not fit stay in the
    // socket for the next receive.
    const int piece = static_cast<int>(room < (1u << 30) ? room : (1u << 30));
    const int n = ::recv(socket_, into, piece, 0);
    if (n > 0) return Received{Received::Outcome::Bytes, static_cast<std::size_t>(n)};
    if (n == 0) return Received{Received::Outcome::Closed, 0};
    if (WSAGetLastError() == WSAEWOULDBLOCK) return Received{Received::Outcome::Nothing, 0};
    return Received{Received::Outcome::Failed, 0};
  }

 private:
  Winsock winsock_;  // first made, last given back
  SOCKET socket_;
};

struct Addresses {
  ADDRINFOA* list = nullptr;
  ~Addresses() {
    if (list != nullptr) freeaddrinfo(list);
  }
};

// Frees nothing itself: the list belongs to Addresses once the look-up is taken, or to the late
// function when it was given up on.
struct Looked {
  int status = EAI_FAIL;
  ADDRINFOA* list = nullptr;
};

}  // namespace

Connecting connect_to(const std::string& host, int port, int milliseconds,
                      const std::function<bool()>& stopped) {
  Connecting result;
  // Declared before Addresses, so it is destroyed after it and the address list is freed with
  // Winsock still in use.
  const Winsock winsock;
  if (!winsock.ready()) return result;
  // The name's look-up counts in the time to connect, and a stop is seen while it waits. Its
  // thread keeps Winsock in use for itself until it ends, should it be given up on.
  const Deadline deadline(milliseconds);
  const std::string service = std::to_string(port);
  // Both functions hold a copy, so the use ends only when the last of them is gone, even if
  // connect_to returned long before.
  const auto in_use = std::make_shared<Winsock>();
  const BackgroundOutcome<Looked> looked = call_in_background<Looked>(
      [host, service, in_use] {
        ADDRINFOA hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        Looked found;
        found.status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found.list);
        return found;
      },
      [in_use](Looked& late) {
        if (late.list != nullptr) freeaddrinfo(late.list);
      },
      deadline, kLook, stopped);
  if (looked.waited == Waited::Stopped) return Connecting{Connecting::Outcome::Stopped, nullptr};
  if (looked.waited == Waited::TimedOut) return Connecting{Connecting::Outcome::TimedOut, nullptr};
  Addresses addresses;
  addresses.list = looked.result.list;
  if (looked.result.status != 0) {
    result.outcome = Connecting::Outcome::NoSuchHost;
    return result;
  }
  for (ADDRINFOA* a = addresses.list; a != nullptr; a = a->ai_next) {
    const SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == INVALID_SOCKET) continue;
    // Takes the socket over at once, so that a failed address closes it on the way to the next
    // one.
    auto connection = std::make_unique<WindowsConnection>(s);
    // Set before connect, which would otherwise hold the thread until the handshake ended, with no
    // look at stopped or the deadline. send and receive count on this mode too.
    u_long non_blocking = 1;
    ioctlsocket(s, FIONBIO, &non_blocking);
    if (connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0) {
      result.outcome = Connecting::Outcome::Connected;
      result.connection = std::move(connection);
      return result;
    }
    // WSAEWOULDBLOCK is how Winsock reports a handshake that is under way; on another error the
    // outcome so far is kept and the next address is tried.
    if (WSAGetLastError() != WSAEWOULDBLOCK) continue;
    // Lives outside the lambda because its revents are read again after the wait.
    WSAPOLLFD p{s, POLLWRNORM, 0};
    int ready = 0;
    // A poll error also ends the wait, since SOCKET_ERROR is not zero; it is told apart from
    // readiness below.
    const Waited waited = wait_in_looks(deadline, kLook, stopped, [&](int milliseconds) {
      ready = WSAPoll(&p, 1, milliseconds);
      return ready != 0;
    });
    if (waited == Waited::Stopped) return Connecting{Connecting::Outcome::Stopped, nullptr};
    if (waited == Waited::TimedOut) return Connecting{Connecting::Outcome::TimedOut, nullptr};
    int error = 0;
    int length = sizeof error;
    if (ready == SOCKET_ERROR ||
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) {
      error = WSAECONNREFUSED;
    }
    // Both tests are needed: the poll can also end on an error or hang-up event without the socket
    // being writable, even when SO_ERROR reads zero.
    if (error == 0 && (p.revents & POLLWRNORM) != 0) {
      return Connecting{Connecting::Outcome::Connected, std::move(connection)};
    }
    // No error but no writable socket counts as Refused, as does a failed poll or getsockopt
    // through the value set above. Another code, such as WSAEHOSTUNREACH, gives Failed. A later
    // address may overwrite this, and the last outcome set is the one returned.
    result.outcome = error == WSAECONNREFUSED || error == 0 ? Connecting::Outcome::Refused
                                                            : Connecting::Outcome::Failed;
  }
  return result;
}

}  // namespace convela
