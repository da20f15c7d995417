#include "z3950/client.h"

#include "platform/deadline.h"

namespace convela::z3950 {

namespace {

constexpr int kLook = 100;  // milliseconds between looks at a stop
constexpr long long kPresentAtOnce = 10;  // records asked for in one Present

}  // namespace

Session::Session(Server server, Limits limits, std::function<bool()> stopped)
    : server_(std::move(server)), limits_(limits), stopped_(std::move(stopped)) {}

// Sends no Close message itself; close() has to be called before for that.
Session::~Session() = default;

Outcome Session::open(const std::string& version) {
  Connecting connecting = connect_to(server_.host, server_.port, limits_.connect_milliseconds, stopped_);
  if (connecting.outcome == Connecting::Outcome::Stopped) return Outcome::Stopped;
  if (connecting.outcome != Connecting::Outcome::Connected) return Outcome::NoAnswer;
  connection_ = std::move(connecting.connection);
  Answer answer;
  const Outcome outcome = exchange(init_request(version), answer);
  if (outcome != Outcome::Done) return outcome;
  if (answer.kind != Answer::Kind::Init) return Outcome::NoAnswer;
  charset_ = answer.charset;
  charset_name_.assign(answer.charset_name);
  // A refusal still leaves the character set of the answer recorded.
  return answer.accepted ? Outcome::Done : Outcome::Refused;
}

Outcome Session::exchange(std::string_view request, Answer& answer) {
  if (!connection_) return Outcome::NoAnswer;
  if (!connection_->send(request, limits_.answer_milliseconds)) {
    connection_.reset();
    return Outcome::NoAnswer;
  }
  received_.clear();
  const Deadline deadline(limits_.answer_milliseconds);
  char piece[64 * 1024];
  std::size_t whole = 0;
  while (whole == 0 || received_.size() < whole) {
    if (stopped_ && stopped_()) return Outcome::Stopped;
    const int left = deadline.left(kLook);
    if (left == 0) {
      connection_.reset();
      return Outcome::NoAnswer;
    }
    // Never more than the message can hold: bytes after it are not taken.
    std::size_t room = sizeof piece;
    if (whole > 0 && whole - received_.size() < room) room = whole - received_.size();
    const Connection::Received got = connection_->receive(piece, room, left);
    if (got.outcome == Connection::Received::Outcome::Nothing) continue;
    if (got.outcome != Connection::Received::Outcome::Bytes) {
      connection_.reset();
      return Outcome::NoAnswer;
    }
    received_.append(piece, got.bytes);
    // Every answer of the protocol is a constructed element of the context class: anything else
    // (a web server's page, a greeting) is no Z39.50, and is not waited on.
    if ((static_cast<unsigned char>(received_[0]) & 0xE0) != 0xA0) {
      connection_.reset();
      return Outcome::NoAnswer;
    }
    if (whole == 0) {
      ber::Fault fault = ber::Fault::None;
      whole = ber::message_size(received_, fault);
      if (fault != ber::Fault::None || received_.size() > ber::kLargestMessage) {
        connection_.reset();
        return Outcome::NoAnswer;
      }
    }
  }
  ber::Fault fault = ber::Fault::None;
  if (!read_answer(received_, answer, fault) || answer.kind == Answer::Kind::Other) {
    connection_.reset();
    return Outcome::NoAnswer;
  }
  // The server ends the session: no more answers will come.
  if (answer.kind == Answer::Kind::Close) {
    connection_.reset();
    return Outcome::NoAnswer;
  }
  return Outcome::Done;
}

Found Session::search(int use_attribute, std::string_view term, long long most) {
  Found found;
  Answer answer;
  found.outcome = exchange(search_request(server_.database, use_attribute, term), answer);
  if (found.outcome != Outcome::Done) return found;
  if (answer.kind != Answer::Kind::Search) {
    found.outcome = Outcome::NoAnswer;
    return found;
  }
  found.hits = answer.hits;
  if (answer.has_diagnostic) {
    found.has_diagnostic = true;
    // Only the condition goes into diagnostic: addinfo is a view of received_, so its text is
    // copied apart. The outcome stays Done, and callers must look at has_diagnostic too.
    found.diagnostic.condition = answer.diagnostic.condition;
    found.diagnostic_text.assign(answer.diagnostic.addinfo);
    return found;
  }
  // With 23 hits and most at 50, wanted is 23, and full answers make three Presents: 10 from 1, 10
  // from 11 and 3 from 21. With no hits the loop is skipped and the outcome is Done.
  const long long wanted = found.hits < most ? found.hits : most;
  for (long long next = 1; next <= wanted;) {
    const long long count = wanted - next + 1 < kPresentAtOnce ? wanted - next + 1 : kPresentAtOnce;
    found.outcome = exchange(present_request(next, count), answer);
    // The records of earlier Presents stay in found beside the failed outcome.
    if (found.outcome != Outcome::Done) return found;
    if (answer.kind != Answer::Kind::Present) {
      found.outcome = Outcome::NoAnswer;
      return found;
    }
    if (answer.has_diagnostic) {
      found.has_diagnostic = true;
      found.diagnostic.condition = answer.diagnostic.condition;
      found.diagnostic_text.assign(answer.diagnostic.addinfo);
      return found;
    }
    // A server that gives no record where records were asked for would be asked for ever.
    if (answer.records.empty()) {
      found.outcome = Outcome::NoAnswer;
      return found;
    }
    for (const Record& record : answer.records) {
      Found::Record kept;
      kept.diagnostic = record.diagnostic;
      kept.condition = record.why.condition;
      kept.unimarc = record.syntax == kUnimarcSyntax;
      kept.too_large = record.bytes.size() > kLargestRecord;
      // A record of 99,999 bytes is kept and one of 100,000 is not. A diagnostic or an oversized
      // record still takes its place in the list, with bytes empty.
      if (!kept.diagnostic && !kept.too_large) kept.bytes.assign(record.bytes);
      found.records.push_back(std::move(kept));
    }
    // Moves on by what came, not by what was asked: 4 records for a Present of 10 from 1 make the
    // next one start at 5.
    next += static_cast<long long>(answer.records.size());
  }
  return found;
}

void Session::close() {
  // Without a connection there is nothing to do, so a second close() is harmless.
  if (connection_) {
    // The answer to Close is not waited for long: the session ends either way.
    connection_->send(close_request(), kLook);
    connection_.reset();
  }
}

}  // namespace convela::z3950
