// The records of the list RICHIESTE.TXT fetched from the catalogue before the conversion: each
// request asked once over one Z39.50 session, each record found written whole into UNIMARC under
// its BID, and the list rewritten with only the lines still to do. Without the list, or with a list
// of no request, nothing is asked of the network and nothing is written.
#pragma once

#include <vector>

#include "run/platform_services.h"
#include "run/request_outcome.h"
#include "run/run_variables.h"
#include "text/text.h"

namespace convela {

// What the fetch leaves for the report, the run list and the end of the run. The outcomes' texts
// are views of `list`: the value stays where it was made.
struct FetchedRequests {
  FetchedRequests() = default;
  FetchedRequests(const FetchedRequests&) = delete;
  FetchedRequests& operator=(const FetchedRequests&) = delete;

  Text list;                             // RICHIESTE.TXT as it was read
  bool asked = false;                    // the list had requests: the report and run list tell them
  std::vector<RequestOutcome> outcomes;  // one a request taken this run, in the order of the list
  // The ERRORE lines of the fetch, each ended by CR LF (the catalogue did not answer, the list
  // could not be read or rewritten, a record could not be saved): the run then ends with status 1.
  Text failures;
};

// Reads RICHIESTE.TXT, fetches what it asks for from run.catalogue and rewrites it. A cancel key
// during any wait ends the run (Cancelled), after the list has been rewritten with what is still
// to do.
void fetch_requests(RunVariables& run, Platform& p, FetchedRequests& into);

// The BID as the records write it: "IT\ICCU\ANA\0279640" for "ANA0279640".
Text bid_as_written(const Text& bid);

}  // namespace convela
