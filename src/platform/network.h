// The seam to the network, for the Z39.50 client: one TCP connection to a host and port, opened,
// written and read with time limits, so that a server that stalls never holds the run longer
// than its timeouts, and a stop (the cancel keys, a signal) is seen between two short waits.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace convela {

class Connection {
 public:
  virtual ~Connection() = default;
  // What a wait for bytes gave: `bytes` of them, or the server's end, a failure, or nothing
  // within the time given.
  struct Received {
    enum class Outcome { Bytes, Closed, Failed, Nothing } outcome = Outcome::Nothing;
    std::size_t bytes = 0;
  };
  // Sends all of `bytes` within `milliseconds`; false when the connection failed or the time ran
  // out.
  virtual bool send(std::string_view bytes, int milliseconds) = 0;
  // Waits at most `milliseconds` for bytes, and takes up to `room` of them into `into`.
  virtual Received receive(char* into, std::size_t room, int milliseconds) = 0;
};

struct Connecting {
  enum class Outcome { Connected, NoSuchHost, Refused, TimedOut, Stopped, Failed };
  Outcome outcome = Outcome::Failed;
  std::unique_ptr<Connection> connection;
};

// Opens a TCP connection (IPv4 or IPv6) to `host` and `port` within `milliseconds`, looking at
// `stopped` every tenth of a second while it waits. The name is looked up first, by the system on
// a thread of its own (background_call.h), within the same time: a look-up given up on ends by
// itself.
Connecting connect_to(const std::string& host, int port, int milliseconds,
                      const std::function<bool()>& stopped);

}  // namespace convela
