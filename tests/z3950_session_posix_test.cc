// A Z39.50 session against servers on 127.0.0.1 only: yaz-ztest, the field's test server (its
// hits, its MARC 21 records, its diagnostics), and a small server of the test's own that answers
// as a hostile or broken one would. Every server is started here, bounded in time, and stopped.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/catalogue_servers.h"
#include "z3950/client.h"

namespace convela {
namespace {

using Clock = std::chrono::steady_clock;
using testing::free_port;

using TestServer = testing::YazZtest;

// A server of the test's own on 127.0.0.1: takes one connection and does `script` with it.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::function<void(int)> script) {
    listener_ = testing::listening_socket(1, port_);
    thread_ = std::thread([this, script] {
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      script(fd);
      close(fd);
    });
  }
  ~ScriptedServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Reads what the client sends, for at most a second.
void drain(int fd) {
  timeval wait{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char buffer[4096];
  [[maybe_unused]] const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
}

void say(int fd, const std::string& bytes) { [[maybe_unused]] const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

z3950::Server local(int port, const char* database = "Default") {
  z3950::Server server;
  server.host = "127.0.0.1";
  server.port = port;
  server.database = database;
  return server;
}

TEST(Z3950Session, AgainstYazZtest) {
  TestServer ztest;
  ASSERT_TRUE(ztest.ready()) << "yaz-ztest (Debian's yaz) did not start";
  z3950::Session session(local(ztest.port()), z3950::Limits{5000, 5000}, [] { return false; });
  ASSERT_EQ(session.open("1.2.0"), z3950::Outcome::Done);
  // yaz-ztest keeps its own character set whatever is proposed.
  EXPECT_EQ(session.charset(), z3950::Charset::Other);
  EXPECT_EQ(session.charset_name(), "ISO-8859-1");
  // yaz-ztest finds as many records as the number searched for, MARC 21 whatever is asked.
  const z3950::Found three = session.search(z3950::kUseIsbn, "3", 10);
  ASSERT_EQ(three.outcome, z3950::Outcome::Done);
  EXPECT_EQ(three.hits, 3);
  ASSERT_EQ(three.records.size(), 3u);
  for (const auto& record : three.records) {
    EXPECT_FALSE(record.unimarc);
    ASSERT_GT(record.bytes.size(), 24u);
    EXPECT_EQ(std::stoul(record.bytes.substr(0, 5)), record.bytes.size());
  }
  // Only as many as asked for are fetched: the first of 12, in Presents of ten.
  EXPECT_EQ(session.search(z3950::kUseIsbn, "12", 1).records.size(), 1u);
  EXPECT_EQ(session.search(z3950::kUseIsbn, "12", 12).records.size(), 12u);
  const z3950::Found none = session.search(z3950::kUseIsbn, "0", 10);
  EXPECT_EQ(none.outcome, z3950::Outcome::Done);
  EXPECT_EQ(none.hits, 0);
  EXPECT_TRUE(none.records.empty());
  session.close();

  z3950::Session elsewhere(local(ztest.port(), "nosuch"), z3950::Limits{5000, 5000}, [] { return false; });
  ASSERT_EQ(elsewhere.open("1.2.0"), z3950::Outcome::Done);
  const z3950::Found unknown = elsewhere.search(z3950::kUseBid, "ITICCUANA0279640", 10);
  EXPECT_TRUE(unknown.has_diagnostic);
  EXPECT_EQ(unknown.diagnostic.condition, 109);
  EXPECT_EQ(unknown.diagnostic_text, "nosuch");
}

TEST(Z3950Session, HostileOrBrokenServersEndInTime) {
  struct Case {
    const char* what;
    std::function<void(int)> script;
  } const cases[] = {
      {"silence", [](int fd) { drain(fd); std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }},
      {"a Close after Init", [](int fd) {
         drain(fd);
         say(fd, std::string("\xBF\x30\x05\x9F\x53\x02\x00\x02", 8));  // close [48] { closeReason 2 }
         std::this_thread::sleep_for(std::chrono::milliseconds(300));
       }},
      {"a huge length", [](int fd) {
         drain(fd);
         say(fd, std::string("\xB5\x83\xFF\xFF\xFF", 5));
         std::this_thread::sleep_for(std::chrono::milliseconds(300));
       }},
      {"a cut message", [](int fd) {
         drain(fd);
         say(fd, std::string("\xB5\x20\x83\x02\x00", 5));
       }},
      {"no Z39.50 at all", [](int fd) {
         drain(fd);
         say(fd, "HTTP/1.1 400 Bad Request\r\n\r\n");
       }},
  };
  for (const Case& c : cases) {
    ScriptedServer server(c.script);
    z3950::Session session(local(server.port()), z3950::Limits{1000, 600}, [] { return false; });
    const auto started = Clock::now();
    EXPECT_EQ(session.open("1.2.0"), z3950::Outcome::NoAnswer) << c.what;
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500)) << c.what;
  }
  // Nobody listening.
  z3950::Session nobody(local(free_port()), z3950::Limits{1000, 600}, [] { return false; });
  EXPECT_EQ(nobody.open("1.2.0"), z3950::Outcome::NoAnswer);
}

// The cancel keys end a wait for a silent server within a tenth of a second or so.
TEST(Z3950Session, AStopEndsAWait) {
  ScriptedServer server([](int fd) { drain(fd); std::this_thread::sleep_for(std::chrono::milliseconds(1500)); });
  const auto started = Clock::now();
  z3950::Session session(local(server.port()), z3950::Limits{5000, 30000},
                         [&] { return Clock::now() - started > std::chrono::milliseconds(200); });
  EXPECT_EQ(session.open("1.2.0"), z3950::Outcome::Stopped);
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(600));
}

}  // namespace
}  // namespace convela
