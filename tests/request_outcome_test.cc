// The outcome of each request of RICHIESTE.TXT as the run tells it: the fetched file's name, the
// screen's line, the report's block and total, the run list's rows, and the list left for the
// next run.
#include <gtest/gtest.h>

#include "run/request_outcome.h"
#include "support/record_builder.h"
#include "support/test_files.h"

namespace convela {
namespace {

using What = RequestOutcome::What;

TEST(RequestOutcome, TheFetchedFileIsNamedByTheRecordsBidOrTheRequest) {
  const Request bid = request_of("ANA0279640");
  const Request isbn = request_of("978-88-04-66823-7");
  struct Case {
    const char* name;
    std::string record;
    const Request& request;
    const char* file;
  };
  const Case cases[] = {
      {"a real SBN record", testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-0001.mrc"), isbn, "ANA0279640.mrc"},
      {"its 001 in the OPAC's long form",
       testing::unimarc_record({{"001", "IT\\ICCU\\RAV\\0123456"}, {"200", "1 \x1F" "aTitolo"}}), isbn,
       "RAV0123456.mrc"},
      // A 001 that would name a place outside UNIMARC, or a device, keeps only its letters and
      // digits; with fewer than 10 of them the request names the file.
      {"a path in the 001", testing::unimarc_record({{"001", "../../AUTOEXEC.BAT"}, {"200", "1 \x1F" "aX"}}), bid,
       "AUTOEXECBAT.mrc"},
      {"a short 001", testing::unimarc_record({{"001", "CON\r\n"}, {"200", "1 \x1F" "aX"}}), bid, "ANA0279640.mrc"},
      {"no 001", testing::unimarc_record({{"200", "1 \x1F" "aX"}}), isbn, "9788804668237.mrc"},
      {"no record at all", "<html>", isbn, "9788804668237.mrc"},
  };
  for (const Case& c : cases) EXPECT_EQ(fetched_file_name(c.record, c.request), c.file) << c.name;
  EXPECT_EQ(record_title(cases[0].record), "Daisy Miller");
  EXPECT_EQ(record_title("<html>"), "");
}

// What a search's answer makes of a request: the server's own words are kept for the report.
TEST(RequestOutcome, WhatASearchSays) {
  const Request isbn = request_of("9788804668237");
  const std::string daisy = testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-0001.mrc");
  const auto record = [](const std::string& bytes, bool unimarc) {
    z3950::Found::Record r;
    r.unimarc = unimarc;
    r.bytes = bytes;
    return r;
  };
  z3950::Found one;
  one.hits = 1;
  one.records = {record(daisy, true)};
  z3950::Found none;
  z3950::Found marc21 = one;
  marc21.records[0].unimarc = false;
  z3950::Found large = one;
  large.records[0].too_large = true;
  z3950::Found diagnostic;
  diagnostic.has_diagnostic = true;
  diagnostic.diagnostic.condition = 114;
  diagnostic.diagnostic_text = "1032";
  z3950::Found record_diagnostic = one;
  record_diagnostic.records[0] = z3950::Found::Record{true, 239, false, false, ""};
  z3950::Found several;
  several.hits = 14;
  for (int k = 0; k < 12; ++k) several.records.push_back(record(daisy, k != 3));
  z3950::Found counted_only;
  counted_only.hits = 1;
  struct Case {
    const char* name;
    const z3950::Found& found;
    What what;
  };
  const Case cases[] = {
      {"one UNIMARC record", one, What::Fetched},      {"nothing", none, What::NotFound},
      {"MARC 21", marc21, What::NotUnimarc},           {"too large", large, What::NotUnimarc},
      {"a diagnostic", diagnostic, What::Refused},     {"a record's diagnostic", record_diagnostic, What::Refused},
      {"several", several, What::Several},             {"a hit with no record", counted_only, What::NotAsked},
  };
  for (const Case& c : cases) {
    const RequestOutcome outcome = search_outcome(isbn, c.found);
    EXPECT_EQ(outcome.what, c.what) << c.name;
    EXPECT_EQ(outcome.line, isbn.line) << c.name;
    EXPECT_EQ(outcome.term, "9788804668237") << c.name;
  }
  EXPECT_EQ(search_outcome(isbn, one).file_name, "ANA0279640.mrc");
  EXPECT_EQ(search_outcome(isbn, diagnostic).condition, 114);
  EXPECT_EQ(search_outcome(isbn, diagnostic).addinfo, "1032");
  EXPECT_EQ(search_outcome(isbn, record_diagnostic).condition, 239);
  // Of 14 found, the first 10 UNIMARC records are named (the MARC 21 one among them is not).
  const RequestOutcome many = search_outcome(isbn, several);
  EXPECT_EQ(many.found, 14);
  ASSERT_EQ(many.named.size(), kNamedRecords);
  EXPECT_EQ(many.named[0].bid, "ANA0279640");
  EXPECT_EQ(many.named[0].title, "Daisy Miller");
}

// A list of eight requests of every outcome: the screen's lines, the report's block and total, the
// run list's rows, and the list that is left.
TEST(RequestOutcome, EachRenderingOfTheRequests) {
  const std::string list =
      "\xEF\xBB\xBF# libri arrivati il 15\r\n"
      "IT\\ICCU\\ANA\\0279640\r\n"
      "\r\n"
      "978-88-04-66823-7\r\n"
      "8804668237\r\n"
      "9788804668238\r\n"
      "Promessi sposi\r\n"
      "CFI0000001\r\n"
      "9780000000002\r\n"
      "BVE0012345";  // the last line without its line end
  const std::vector<Request> requests = read_request_list(list);
  ASSERT_EQ(requests.size(), 8u);
  const What whats[] = {What::Fetched,  What::AlreadyThere,  What::Several,  What::WrongCheck,
                        What::NotRecognised, What::NotFound, What::Refused, What::NotAsked};
  std::vector<RequestOutcome> outcomes;
  for (size_t k = 0; k < requests.size(); ++k) {
    RequestOutcome outcome;
    outcome.what = whats[k];
    outcome.line = requests[k].line;
    outcome.text = requests[k].text;
    outcome.kind = requests[k].kind;
    outcome.term = requests[k].term;
    outcomes.push_back(outcome);
  }
  outcomes[0].file_name = "ANA0279640.mrc";
  outcomes[1].file_name = "8804668237.mrc";
  outcomes[2].found = 12;
  outcomes[2].named = {{"CFI0000001", "I promessi sposi"}, {"RAV0000002", "Una storia \x1B[2J lunga"}};
  outcomes[6].condition = 2;
  outcomes[6].addinfo = "temporary system error";

  EXPECT_EQ(request_screen_line(1, 8, outcomes[0]), " 1/8 BID ANA0279640: trovata ANA0279640");
  EXPECT_EQ(request_screen_line(2, 8, outcomes[1]), " 2/8 ISBN 9788804668237: gia' presente");
  EXPECT_EQ(request_screen_line(5, 8, outcomes[4]), " 5/8 Promessi sposi: richiesta non riconosciuta");
  EXPECT_EQ(request_screen_line(4, 8, outcomes[3]), " 4/8 9788804668238: richiesta non riconosciuta");
  EXPECT_EQ(request_screen_line(8, 12, outcomes[7]), "  8/12 BID BVE0012345: non richiesta");
  // A long line that is no request is cut on the screen, within 80 columns, a letter left whole.
  RequestOutcome pasted = outcomes[4];
  pasted.text = "Il nome della rosa, Umberto Eco, Bompiani 1980, edizione tascabile";
  const Text longest = request_screen_line(4998, 5000, pasted);
  EXPECT_EQ(longest, " 4998/5000 Il nome della rosa, Umberto Ec...: richiesta non riconosciuta");
  EXPECT_LE(longest.size(), 79u);
  pasted.text = "Il nome della rosa, Umberto x\xC3\xA0 e altri";  // the letter at bytes 30 and 31
  EXPECT_EQ(request_screen_line(1, 1, pasted), " 1/1 Il nome della rosa, Umberto x...: richiesta non riconosciuta");

  Text block;
  append_request_block(block, outcomes);
  append_request_total(block, outcomes);
  EXPECT_EQ(block,
            "RICHIESTE DA RICHIESTE.TXT: 8 (scaricate 1, gia' presenti 1, non scaricate 6)\r\n"
            "   RICHIESTA riga 5 : 8804668237: 12 schede con questo ISBN (CFI0000001 I promessi sposi, "
            "RAV0000002 Una storia ?[2J lunga, ...): scrivere nell'elenco il BID della scheda giusta\r\n"
            "   RICHIESTA riga 6 : 9788804668238: l'ultima cifra dell'ISBN non torna: ricopiare il numero dal "
            "libro\r\n"
            "   RICHIESTA riga 7 : Promessi sposi: non e' un BID ne' un ISBN: correggere la riga\r\n"
            "   RICHIESTA riga 8 : CFI0000001: nessuna scheda nel catalogo con questo BID: controllare il BID "
            "nell'OPAC\r\n"
            "   RICHIESTA riga 9 : 9780000000002: il catalogo ha risposto con l'errore 2 (temporary system "
            "error): riprovare con la prossima conversione\r\n"
            "   RICHIESTA riga 10 : BVE0012345: non richiesta: resta nell'elenco per la prossima conversione\r\n"
            "TOTALE RICHIESTE NON SCARICATE = 6\r\n");

  Text rows;
  for (const RequestOutcome& outcome : outcomes) append_request_row(rows, outcome);
  EXPECT_EQ(rows.substr(0, rows.find("\r\n") + 2),
            ";RICHIESTE.TXT;5;;=\"8804668237\";;;;non scaricata;12 schede con questo ISBN (CFI0000001 I promessi "
            "sposi, RAV0000002 Una storia ?[2J lunga, ...): scrivere nell'elenco il BID della scheda giusta\r\n");
  EXPECT_NE(rows.find(";RICHIESTE.TXT;7;Promessi sposi;;;;;non scaricata;"), std::string::npos) << rows;
  EXPECT_NE(rows.find(";RICHIESTE.TXT;6;;=\"9788804668238\";"), std::string::npos) << rows;
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 6);

  // The satisfied lines leave the list; everything else stays byte for byte.
  EXPECT_EQ(remaining_requests(list, outcomes),
            "\xEF\xBB\xBF# libri arrivati il 15\r\n"
            "\r\n"
            "8804668237\r\n"
            "9788804668238\r\n"
            "Promessi sposi\r\n"
            "CFI0000001\r\n"
            "9780000000002\r\n"
            "BVE0012345");
  // All satisfied, no comment: the list is left empty, its byte-order mark gone with the rest.
  std::vector<RequestOutcome> first_two(outcomes.begin(), outcomes.begin() + 2);
  first_two[0].line = 1;
  first_two[1].line = 2;
  EXPECT_EQ(remaining_requests("\xEF\xBB\xBF" "IT\\ICCU\\ANA\\0279640\n978-88-04-66823-7\n", first_two), "");
}

}  // namespace
}  // namespace convela
