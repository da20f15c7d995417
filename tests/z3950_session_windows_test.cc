// A Z39.50 session over Winsock: a server of the test's own on 127.0.0.1 replays what yaz-ztest
// answered (tests/data/z3950), and one stays silent; the session reads the one and ends the other
// in time.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/test_files.h"
#include "z3950/client.h"

namespace convela {
namespace {

using Clock = std::chrono::steady_clock;

// A server on 127.0.0.1 that takes one connection and, for each request it reads, sends the next
// of `answers` (none: it stays silent for a while).
class ReplayServer {
 public:
  explicit ReplayServer(std::vector<std::string> answers) : answers_(std::move(answers)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      const SOCKET s = accept(listener_, nullptr, nullptr);
      if (s == INVALID_SOCKET) return;
      DWORD wait = 2000;
      setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
      char buffer[4096];
      for (const std::string& answer : answers_) {
        if (recv(s, buffer, sizeof buffer, 0) <= 0) break;
        send(s, answer.data(), static_cast<int>(answer.size()), 0);
      }
      if (answers_.empty()) Sleep(1500);
      recv(s, buffer, sizeof buffer, 0);
      closesocket(s);
    });
  }
  ~ReplayServer() {
    closesocket(listener_);
    thread_.join();
    WSACleanup();
  }
  int port() const { return port_; }

 private:
  std::vector<std::string> answers_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
};

std::string answer(const char* name) { return testing::read_file(testing::data_dir() / "z3950" / name); }

z3950::Server local(int port) {
  z3950::Server server;
  server.host = "127.0.0.1";
  server.port = port;
  server.database = "Default";
  return server;
}

TEST(Z3950SessionWindows, RepliesReadAndSilenceEndedInTime) {
  {
    ReplayServer server({answer("ztest-init.ber"), answer("ztest-search.ber"), answer("ztest-present.ber")});
    z3950::Session session(local(server.port()), z3950::Limits{5000, 5000}, [] { return false; });
    ASSERT_EQ(session.open("1.2.0"), z3950::Outcome::Done);
    const z3950::Found found = session.search(z3950::kUseIsbn, "3", 10);
    ASSERT_EQ(found.outcome, z3950::Outcome::Done);
    EXPECT_EQ(found.hits, 3);
    ASSERT_EQ(found.records.size(), 3u);
    EXPECT_EQ(std::stoul(found.records[2].bytes.substr(0, 5)), found.records[2].bytes.size());
    session.close();
  }
  {
    ReplayServer silent({});
    z3950::Session session(local(silent.port()), z3950::Limits{1000, 600}, [] { return false; });
    const auto started = Clock::now();
    EXPECT_EQ(session.open("1.2.0"), z3950::Outcome::NoAnswer);
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1400));
  }
}

}  // namespace
}  // namespace convela
