// One Z39.50 session with a catalogue's server: connected and initialised once, then a search and
// the records it found for each request, then closed. Every wait has its time limit and looks at
// `stopped` every tenth of a second; an answer is read only once it is whole and checked, at most
// ber::kLargestMessage bytes; a record is kept only up to kLargestRecord bytes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/network.h"
#include "text/text.h"
#include "z3950/messages.h"

namespace convela::z3950 {

// The largest record taken: the largest an ISO 2709 leader can state.
constexpr std::size_t kLargestRecord = 99999;

struct Server {
  std::string host = "opac.sbn.it";
  int port = 2100;
  std::string database = "nopac";
};

struct Limits {
  int connect_milliseconds = 10000;
  int answer_milliseconds = 30000;
};

// What became of a step of the session.
enum class Outcome {
  Done,
  Stopped,     // `stopped` said so
  NoAnswer,    // no connection, no answer in time, the server closed, or an answer not Z39.50
  Refused,     // the server refused the session (Init answered "reject")
};

// The records a search found.
struct Found {
  Outcome outcome = Outcome::Done;
  long long hits = 0;
  bool has_diagnostic = false;  // the server's diagnostic for the whole search
  Diagnostic diagnostic;        // its addinfo copied into `diagnostic_text`
  Text diagnostic_text;
  struct Record {
    bool diagnostic = false;      // the server sent a diagnostic in the record's place
    long long condition = 0;
    bool unimarc = false;         // its record syntax is UNIMARC
    bool too_large = false;       // longer than kLargestRecord: not kept
    Text bytes;                   // as received
  };
  std::vector<Record> records;
};

class Session {
 public:
  Session(Server server, Limits limits, std::function<bool()> stopped);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Connects and sends Init. Done when the server accepted.
  Outcome open(const std::string& version);
  // The character set the server chose in the Init's negotiation, and its name where the server
  // named a private one (a copy: the answer is gone by then).
  Charset charset() const { return charset_; }
  const Text& charset_name() const { return charset_name_; }
  // Searches `term` by the use attribute and fetches the first `most` records found (all of
  // them when there are fewer).
  Found search(int use_attribute, std::string_view term, long long most);
  // Sends Close (without waiting long for its answer) and lets the connection go.
  void close();

 private:
  // Sends `request` and reads the whole answer into answer_; its outcome.
  Outcome exchange(std::string_view request, Answer& answer);

  Server server_;
  Limits limits_;
  std::function<bool()> stopped_;
  std::unique_ptr<Connection> connection_;
  Text received_;  // the answer being read, then the one read
  Charset charset_ = Charset::NotNegotiated;
  Text charset_name_;
};

}  // namespace convela::z3950
