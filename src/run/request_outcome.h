// What became of one request of the list RICHIESTE.TXT, and how the run tells it: a line on the
// screen as it is answered, the report's block of requests, the run list's rows of the requests
// not satisfied, and the list itself afterwards, which keeps only the lines still to do. Each is a
// rendering of the same value; none of them looks at the network.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "run/request_list.h"
#include "text/text.h"
#include "z3950/client.h"

namespace convela {

struct RequestOutcome {
  enum class What {
    Fetched,        // its record was written into UNIMARC as `file_name`
    AlreadyThere,   // UNIMARC holds its file already: nothing written again
    NotFound,       // the catalogue has no record for it (an ISBN: in neither form)
    Several,        // an ISBN the catalogue has more than one record for: none written
    NotRecognised,  // the line is neither a BID nor an ISBN
    WrongCheck,     // an ISBN whose check digit is wrong
    NotUnimarc,     // the record came in another format (MARC 21, XML)
    Refused,        // the catalogue answered with a diagnostic of its own
    NotAsked,       // not asked: the catalogue did not answer, or the run was cancelled
    NotSaved,       // found, but its file could not be written into UNIMARC
  };
  What what = What::NotAsked;
  std::size_t line = 0;   // its line in the list, from 1
  std::string_view text;  // the request as written (a view of the list)
  Request::Kind kind = Request::Kind::Unrecognised;
  Text term;              // a BID's 10 characters or an ISBN's digits, as asked for
  Text file_name;         // Fetched, AlreadyThere: the file's name in UNIMARC
  // Several: the BID and the title of each record found, up to kNamedRecords of them, and how
  // many there were.
  struct Named {
    Text bid;
    Text title;
  };
  std::vector<Named> named;
  long long found = 0;
  // Refused: the catalogue's diagnostic number and its words.
  long long condition = 0;
  Text addinfo;

  bool satisfied() const { return what == What::Fetched || what == What::AlreadyThere; }
};

// Of an ISBN that finds several records, this many are named in the report.
constexpr std::size_t kNamedRecords = 10;

// The name a fetched record is written under in UNIMARC: its first 001 without "IT\ICCU\" and
// backslashes, only its letters A to Z, a to z and digits kept; when that leaves fewer than 10,
// the request's own term. Then ".mrc".
Text fetched_file_name(std::string_view record, const Request& request);
// What a search for `request` that came to an end (z3950::Outcome::Done) says of it: not found,
// several records (named), the server's diagnostic, a record that is not UNIMARC, or the record
// to write (its name in file_name, its bytes in found.records[0]). The caller asks again in the
// other form before it takes "not found" for an ISBN or a BID, and says whether the file is there
// already.
RequestOutcome search_outcome(const Request& request, const z3950::Found& found);
// A record's BID (its first 001, as fetched_file_name reads it, empty when it has fewer than 10
// letters and digits) and the first subfield a of its first field 200, as stored.
Text record_bid(std::string_view record);
Text record_title(std::string_view record);

// The screen's line for a request answered: "  3/12 ISBN 9788804668237: trovata ANA0279640".
Text request_screen_line(std::size_t k, std::size_t n, const RequestOutcome& outcome);
// Why a request was not satisfied, and what to do: the text of its report line and of its NOTE.
void append_request_reason(Text& out, const RequestOutcome& outcome);
// The report's block, before the first file line: the count line, then a line for each request
// not satisfied, in the order of the list.
void append_request_block(Text& out, const std::vector<RequestOutcome>& outcomes);
// The totals' line of the requests not satisfied; nothing when every one was.
void append_request_total(Text& out, const std::vector<RequestOutcome>& outcomes);
// The run list's row of a request not satisfied (nothing for a satisfied one).
void append_request_row(Text& out, const RequestOutcome& outcome);
// The list as it is left for the next run: the lines of `bytes` whose requests were satisfied
// removed, every other line (comments, blank lines, requests not satisfied or not taken this run)
// kept byte for byte, with its line end, in its order.
Text remaining_requests(std::string_view bytes, const std::vector<RequestOutcome>& outcomes);

}  // namespace convela
