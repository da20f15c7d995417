#include "run/fetch_requests.h"

#include <algorithm>
#include <map>

#include "run/cancel.h"
#include "run/screen_lines.h"
#include "text/number_text.h"
#include "text/shown.h"
#include "z3950/client.h"

namespace convela {

namespace {

const Text kInputFolder = "UNIMARC";
const Text kLineEnd = "\r\n";
// The list rewritten under this name first, then put in the old one's place.
const Text kNewRequestList = "RICHIESTE.TXT.nuova";

// A list longer than this is not read: 5,000 requests of an ISBN or BID take a few hundred KiB.
constexpr std::size_t kLargestList = 8u * 1024 * 1024;

// The list's bytes into `into`; false when it cannot be opened or read whole, or is too long.
bool read_list(FileSystem& files, Text& into) {
  const std::unique_ptr<ReadableFile> file = files.open_for_reading(kRequestListFile);
  if (!file) return false;
  char piece[16 * 1024];
  for (;;) {
    const ReadableFile::Piece got = file->read_once(piece, sizeof piece);
    if (got.failed) return false;
    if (got.bytes == 0) return true;
    if (into.size() + got.bytes > kLargestList) return false;
    into.append(piece, got.bytes);
  }
}

// Writes `bytes` under `name` in `folder` whole or not at all: first under a name of its own, then
// renamed (replacing, when `replacing`, a file of that name). False when nothing changed.
bool write_whole(FileSystem& files, const std::string& temporary, const std::string& path,
                 std::string_view bytes, bool replacing) {
  std::unique_ptr<WritableFile> file = files.create(temporary);
  if (!file) return false;
  const bool written = file->append(bytes) == bytes.size();
  file.reset();
  if (written && (replacing ? files.replace(temporary, path) : files.rename(temporary, path)) == FileStatus::Ok) {
    return true;
  }
  files.remove(temporary);
  return false;
}

// The request's outcome before anything is asked.
RequestOutcome outcome_of(const Request& request) {
  RequestOutcome outcome;
  outcome.line = request.line;
  outcome.text = request.text;
  outcome.kind = request.kind;
  outcome.term = request.term;
  if (request.kind == Request::Kind::Unrecognised) outcome.what = RequestOutcome::What::NotRecognised;
  if (request.kind == Request::Kind::WrongCheck) outcome.what = RequestOutcome::What::WrongCheck;
  return outcome;
}

// One session for the whole list, opened when the first request needs it.
class Asking {
 public:
  Asking(RunVariables& run, Platform& p)
      : p_(p),
        session_(run.catalogue, run.catalogue_limits, [this] { return stopped(); }) {}
  ~Asking() { session_.close(); }

  bool stopped() {
    if (!stopped_ && p_.console.cancel_requested()) stopped_ = true;
    return stopped_;
  }
  bool was_stopped() const { return stopped_; }
  bool failed() const { return failed_; }

  // The records found for `term`; a session that could not be had, or ended, is a failure.
  z3950::Found search(int use, std::string_view term) {
    z3950::Found found;
    found.outcome = z3950::Outcome::NoAnswer;
    if (failed_ || stopped_) return found;
    if (!opened_) {
      opened_ = true;
      const z3950::Outcome opening = session_.open(CONVELA_VERSION);
      if (opening != z3950::Outcome::Done) {
        failed_ = opening != z3950::Outcome::Stopped;
        return found;
      }
    }
    found = session_.search(use, term, static_cast<long long>(kNamedRecords));
    if (found.outcome == z3950::Outcome::NoAnswer || found.outcome == z3950::Outcome::Refused) failed_ = true;
    return found;
  }

 private:
  Platform& p_;
  z3950::Session session_;
  bool opened_ = false;
  bool failed_ = false;
  bool stopped_ = false;
};

bool nothing_found(const z3950::Found& found) {
  return found.outcome == z3950::Outcome::Done && !found.has_diagnostic && found.hits == 0;
}

// Searches a BID or an ISBN, then its other form when the first finds nothing.
z3950::Found search_request(Asking& asking, const Request& request) {
  if (request.kind == Request::Kind::Bid) {
    z3950::Found found = asking.search(z3950::kUseBid, "ITICCU" + request.term);
    if (nothing_found(found)) found = asking.search(z3950::kUseBid, bid_as_written(request.term));
    return found;
  }
  z3950::Found found = asking.search(z3950::kUseIsbn, request.term);
  if (nothing_found(found)) {
    const Text other = isbn_other_form(request.term);
    if (!other.empty()) found = asking.search(z3950::kUseIsbn, other);
  }
  return found;
}

// The record found written into UNIMARC, unless its file is there already.
void save_record(FileSystem& files, const z3950::Found& found, RequestOutcome& outcome) {
  const std::string path = files.path_in(kInputFolder, outcome.file_name);
  if (files.exists(path)) {
    outcome.what = RequestOutcome::What::AlreadyThere;
    return;
  }
  const std::string temporary = files.path_in(kInputFolder, "." + outcome.file_name + ".part");
  if (!write_whole(files, temporary, path, found.records.front().bytes, false)) {
    outcome.what = RequestOutcome::What::NotSaved;
  }
}

// The line "ERRORE : il catalogo HOST:PORT non risponde: ...".
Text no_answer_line(const z3950::Server& server) {
  Text line = "ERRORE : il catalogo ";
  append_shown_name(line, server.host);
  line += ':';
  append_decimal(line, server.port);
  line += " non risponde: le richieste restano in RICHIESTE.TXT";
  return line;
}

}  // namespace

Text bid_as_written(const Text& bid) {
  return "IT\\ICCU\\" + bid.substr(0, 3) + "\\" + bid.substr(3);
}

void fetch_requests(RunVariables& run, Platform& p, FetchedRequests& into) {
  ActiveRoutine active(run, "RICHIESTE");
  if (!p.files.exists(kRequestListFile)) return;
  if (!read_list(p.files, into.list)) {
    const Text failure = "ERRORE : impossibile leggere RICHIESTE.TXT: nessuna scheda scaricata";
    into.failures += failure + kLineEnd;
    show_between_words(p.console, failure);
    return;
  }
  const std::vector<Request> requests = read_request_list(into.list);
  if (requests.empty()) return;
  into.asked = true;

  Text line = "Richieste da RICHIESTE.TXT: ";
  append_decimal(line, static_cast<long long>(requests.size()));
  line += " (catalogo: ";
  append_shown_name(line, run.catalogue.host);
  line += ')';
  p.console.show_on_new_line(line);
  p.console.draw_now();

  const bool folder_made = p.files.make_folder(kInputFolder) == FileStatus::Ok;
  if (!folder_made) {
    const Text failure = "ERRORE : impossibile creare la cartella UNIMARC: nessuna scheda scaricata";
    into.failures += failure + kLineEnd;
    show_between_words(p.console, failure);
  }
  Asking asking(run, p);
  std::map<std::pair<Request::Kind, Text>, std::size_t> asked_before;  // a term -> its first outcome
  for (const Request& request : requests) {
    RequestOutcome outcome = outcome_of(request);
    const bool a_request = request.kind == Request::Kind::Bid || request.kind == Request::Kind::Isbn;
    const auto earlier = a_request ? asked_before.find({request.kind, request.term}) : asked_before.end();
    if (!a_request) {
      // Not recognised, or a wrong check digit: told as it is.
    } else if (earlier != asked_before.end()) {
      // The same request on a later line is satisfied with the first; its record is there now.
      const RequestOutcome& first = into.outcomes[earlier->second];
      outcome.what = first.what == RequestOutcome::What::Fetched ? RequestOutcome::What::AlreadyThere : first.what;
      outcome.file_name = first.file_name;
      outcome.named = first.named;
      outcome.found = first.found;
      outcome.condition = first.condition;
      outcome.addinfo = first.addinfo;
    } else if (!folder_made || asking.failed() || asking.was_stopped()) {
      outcome.what = RequestOutcome::What::NotAsked;
    } else if (request.kind == Request::Kind::Bid &&
               p.files.exists(p.files.path_in(kInputFolder, request.term + ".mrc"))) {
      outcome.what = RequestOutcome::What::AlreadyThere;
      outcome.file_name = request.term + ".mrc";
    } else {
      const z3950::Found found = search_request(asking, request);
      if (found.outcome == z3950::Outcome::Done) {
        outcome = search_outcome(request, found);
        if (outcome.what == RequestOutcome::What::Fetched) save_record(p.files, found, outcome);
      }
    }
    if (a_request && earlier == asked_before.end() && outcome.what != RequestOutcome::What::NotAsked) {
      asked_before.emplace(std::make_pair(request.kind, request.term), into.outcomes.size());
    }
    into.outcomes.push_back(std::move(outcome));
    if (asking.failed() || asking.was_stopped()) continue;
    p.console.show_on_new_line(request_screen_line(into.outcomes.size(), requests.size(), into.outcomes.back()));
    p.console.draw_now();
  }
  if (asking.failed()) {
    const Text failure = no_answer_line(run.catalogue);
    into.failures += failure + kLineEnd;
    show_between_words(p.console, failure);
    p.console.draw_now();
  }

  // The list keeps only what is still to do, and is touched only when a line leaves it.
  const bool any_satisfied = std::any_of(into.outcomes.begin(), into.outcomes.end(),
                                         [](const RequestOutcome& outcome) { return outcome.satisfied(); });
  if (any_satisfied && !write_whole(p.files, kNewRequestList, kRequestListFile,
                                    remaining_requests(into.list, into.outcomes), true)) {
    const Text failure = "ERRORE : impossibile riscrivere RICHIESTE.TXT: le schede scaricate vi restano";
    into.failures += failure + kLineEnd;
    show_between_words(p.console, failure);
  }
  if (asking.was_stopped()) cancel_run(run);
}

}  // namespace convela
