// Z39.50 servers for the tests, on 127.0.0.1 only, each bounded in time and stopped by its
// object: Zebra serving real SBN records, indexed as the national service indexes them (use
// attribute 1032: "ITICCU" and the BID's 10 characters; 7: every 010 $a without hyphens), and a
// catalogue of the test's own that answers each request as a script says, for the hostile and
// broken answers no real server gives. yaz-client fetches from the same servers, as the reference
// of what a record fetched is.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/test_files.h"
#include "z3950/ber.h"

namespace convela::testing {

namespace fs = std::filesystem;

// A port on 127.0.0.1 that nothing listens on now.
inline int free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// A socket listening on 127.0.0.1, on a port the system picks (set into `port`), for `backlog`
// connections waiting at once.
inline int listening_socket(int backlog, int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(fd, backlog);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Whether something takes connections on 127.0.0.1:port, asked for up to `seconds`.
inline bool listening(int port, int seconds) {
  using Clock = std::chrono::steady_clock;
  for (const auto until = Clock::now() + std::chrono::seconds(seconds); Clock::now() < until;) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (up) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

inline std::string run_quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0 ? "" : "failed: " + command;
}

// yaz-ztest, the field's test server, on 127.0.0.1 for at most a minute, stopped when the object
// goes: it finds as many records as a numeric term says, MARC 21 whatever is asked for, and knows
// only the database "Default" (diagnostic 109 for any other).
class YazZtest {
 public:
  YazZtest() : port_(free_port()) {
    const std::string log = (std::filesystem::temp_directory_path() / ("ztest-" + std::to_string(getpid()) + ".log")).string();
    const std::string listen = "tcp:127.0.0.1:" + std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      alarm(60);
      execlp("yaz-ztest", "yaz-ztest", "-l", log.c_str(), listen.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once it takes a connection.
    ready_ = listening(port_, 10);
  }
  ~YazZtest() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }
  int port() const { return port_; }

 private:
  int port_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

// Zebra (Debian's idzebra-2.0) serving `records` as the database "nopac" on 127.0.0.1 for at most
// `seconds`; the dom filter reads each file as ISO 2709 and yaz writes it back as it was for a
// UNIMARC request of element set F.
class ZebraServer {
 public:
  explicit ZebraServer(const std::vector<fs::path>& records, int seconds = 300) : port_(free_port()) {
    char pattern[] = "/tmp/convela-zebra-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    const fs::path config = data_dir() / "z3950" / "zebra";
    for (const char* name : {"zebra.cfg", "dom-conf.xml", "sbn-index.xsl", "identity.xsl", "yazserver.xml"}) {
      fs::copy_file(config / name, dir_ / name);
    }
    for (const char* folder : {"register", "shadow", "lock", "tmp", "records"}) fs::create_directory(dir_ / folder);
    int n = 0;
    for (const fs::path& record : records) fs::copy_file(record, dir_ / "records" / (std::to_string(++n) + ".mrc"));
    const std::string in = "cd '" + dir_.string() + "' && timeout 60 ";
    problem_ = run_quietly(in + "zebraidx -c zebra.cfg -d nopac init");
    if (problem_.empty()) problem_ = run_quietly(in + "zebraidx -c zebra.cfg -d nopac update records");
    if (problem_.empty()) problem_ = run_quietly(in + "zebraidx -c zebra.cfg commit");
    if (!problem_.empty()) return;
    const std::string listen = "tcp:127.0.0.1:" + std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      alarm(static_cast<unsigned>(seconds));
      execlp("zebrasrv", "zebrasrv", "-T", "-f", "yazserver.xml", "-l", "zebrasrv.log", listen.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    if (!listening(port_, 20)) problem_ = "zebrasrv did not start";
  }
  ~ZebraServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  ZebraServer(const ZebraServer&) = delete;
  ZebraServer& operator=(const ZebraServer&) = delete;

  // Empty when the server is up; else what failed (Zebra not installed, say).
  const std::string& problem() const { return problem_; }
  int port() const { return port_; }
  // As CONVELA's --server takes it.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_) + "/nopac"; }
  // What Zebra logged, for a failure's message.
  std::string log() const { return read_file(dir_ / "zebrasrv.log"); }

 private:
  int port_;
  fs::path dir_;
  pid_t pid_ = -1;
  std::string problem_;
};

// The first record that yaz-client fetches from 127.0.0.1:port/database for a type-1 query of one
// use attribute and term, as UNIMARC, element set F; empty when it fetched none.
inline std::string yaz_client_fetch(int port, const std::string& database, int use, const std::string& term) {
  char pattern[] = "/tmp/convela-yaz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return "";
  const fs::path dir = pattern;
  write_file(dir / "commands", "open tcp:127.0.0.1:" + std::to_string(port) + "/" + database +
                                   "\nformat unimarc\nelements F\nfind @attr 1=" + std::to_string(use) + " \"" +
                                   term + "\"\nshow 1\nclose\nquit\n");
  const std::string command = "cd '" + dir.string() + "' && timeout 30 yaz-client -m fetched < commands > out 2>&1";
  [[maybe_unused]] const int status = std::system(command.c_str());
  std::string fetched = fs::exists(dir / "fetched") ? read_file(dir / "fetched") : "";
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return fetched;
}

// The answers a catalogue of the test's own sends, written with the client's own BER.
namespace answers {

inline std::string element(std::uint32_t number, bool constructed, const std::string& contents) {
  Text out;
  ber::append_element(out, ber::Tag{ber::TagClass::Context, constructed, number}, contents);
  return out;
}
inline std::string integer(std::uint32_t number, long long value) {
  Text contents;
  ber::append_integer_contents(contents, value);
  return element(number, false, contents);
}

// InitializeResponse: version 3, search and present, accepted.
inline std::string init(bool accepted = true) {
  return element(21, true,
                 element(3, false, std::string("\x05\xE0", 2)) + element(4, false, std::string("\x00\xE0", 2)) +
                     integer(5, 1 << 20) + integer(6, 1 << 20) +
                     element(12, false, std::string(1, accepted ? '\xFF' : '\x00')));
}
// SearchResponse: `hits` records found, none returned with it.
inline std::string search(long long hits) {
  return element(23, true, integer(23, hits) + integer(24, 0) + integer(25, 1) + element(22, false, "\xFF"));
}
// The record syntaxes' object identifiers, as their contents: UNIMARC and MARC 21.
inline const std::string kUnimarc = "\x2A\x86\x48\xCE\x13\x05\x01";
inline const std::string kMarc21 = "\x2A\x86\x48\xCE\x13\x05\x0A";
// One NamePlusRecord holding `record` as an octet-aligned EXTERNAL of `syntax`.
inline std::string name_plus_record(const std::string& record, const std::string& syntax = kUnimarc) {
  Text oid;
  ber::append_element(oid, ber::Tag{ber::TagClass::Universal, false, 6}, syntax);
  Text external;
  ber::append_element(external, ber::Tag{ber::TagClass::Universal, true, 8}, oid + element(1, false, record));
  // record [1], its choice retrievalRecord [1], the EXTERNAL inside, as yaz writes them.
  Text sequence;
  ber::append_element(sequence, ber::Tag{ber::TagClass::Universal, true, 16},
                      element(0, false, "nopac") + element(1, true, element(1, true, external)));
  return sequence;
}
// PresentResponse with the records given, each a NamePlusRecord.
inline std::string present(const std::vector<std::string>& records) {
  std::string all;
  for (const std::string& record : records) all += record;
  return element(25, true,
                 integer(24, static_cast<long long>(records.size())) + integer(25, static_cast<long long>(records.size()) + 1) +
                     integer(27, 0) + element(28, true, all));
}
// Close from the server, reason 2 (system problem).
inline std::string server_close() { return std::string("\xBF\x30\x05\x9F\x81\x53\x01\x02", 8); }

}  // namespace answers

// A catalogue of the test's own on 127.0.0.1: takes connections one after another for at most
// `seconds`, reads each request whole and sends what `answer` gives for it (nothing: no answer;
// "close": the connection ends). `answer` is told the request's first byte (the kind: B4 Init, B6
// Search, B8 Present, BF Close) and its bytes.
class ScriptedCatalogue {
 public:
  using Answer = std::function<std::string(unsigned char kind, const std::string& request)>;
  explicit ScriptedCatalogue(Answer answer, int seconds = 60) : answer_(std::move(answer)) {
    listener_ = listening_socket(4, port_);
    until_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    thread_ = std::thread([this] { serve(); });
  }
  ~ScriptedCatalogue() {
    done_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_) + "/nopac"; }
  // How many connections were taken, and how many requests of each kind came (read after the
  // program has ended).
  int connections() const { return connections_; }
  int searches() const { return searches_; }

 private:
  void serve() {
    while (!done_ && std::chrono::steady_clock::now() < until_) {
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      ++connections_;
      timeval wait{0, 200000};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      std::string received;
      bool open = true;
      while (open && !done_ && std::chrono::steady_clock::now() < until_) {
        char piece[4096];
        const ssize_t n = recv(fd, piece, sizeof piece, 0);
        if (n == 0) break;
        if (n < 0) continue;
        received.append(piece, static_cast<std::size_t>(n));
        for (;;) {
          ber::Fault fault = ber::Fault::None;
          const std::size_t whole = ber::message_size(received, fault);
          if (fault != ber::Fault::None) {
            open = false;
            break;
          }
          if (whole == 0 || received.size() < whole) break;
          const std::string request = received.substr(0, whole);
          received.erase(0, whole);
          const auto kind = static_cast<unsigned char>(request[0]);
          if (kind == 0xB6) ++searches_;
          const std::string reply = answer_(kind, request);
          if (reply == "close") {
            open = false;
            break;
          }
          if (!reply.empty()) [[maybe_unused]] const ssize_t sent = send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
      }
      close(fd);
    }
  }

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point until_;
  std::atomic<bool> done_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> searches_{0};
  std::thread thread_;
};

}  // namespace convela::testing
