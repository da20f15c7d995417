// The Z39.50 messages CONVELA sends (Init, Search, Present, Close) and the answers it reads (the
// Init, Search and Present responses, and a Close from the server), in the forms ANSI/NISO
// Z39.50-2003 gives them, written and read with BER. An answer is read only once it is a whole,
// checked message (ber::check_message); every record it holds is a view of its bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"
#include "z3950/ber.h"

namespace convela::z3950 {

// The use attributes of Bib-1 that the requests search by.
constexpr int kUseIsbn = 7;
constexpr int kUseBid = 1032;

// The record syntax asked for: UNIMARC, 1.2.840.10003.5.1, as its BER contents.
inline constexpr std::string_view kUnimarcSyntax = "\x2A\x86\x48\xCE\x13\x05\x01";

// Version 3 (and 1, 2), the search and present services, and the character-set negotiation
// (Character Set and Language Negotiation, model 3) offering UTF-8 (ISO 10646, encoding level
// 1.0.10646.1.0.8), the records asked for in it.
Text init_request(std::string_view implementation_version);
// A type-1 query of one term with one use attribute, in `database`, into the result set "default",
// no record returned with the answer.
Text search_request(std::string_view database, int use_attribute, std::string_view term);
// Records `first` (from 1) to `first + count - 1` of the result set "default", element set F, UNIMARC.
Text present_request(long long first, long long count);
Text close_request();

// A diagnostic of the server's: its condition (Bib-1 diagnostic number) and added text.
struct Diagnostic {
  long long condition = 0;
  std::string_view addinfo;
};

// One record of a Search or Present answer: a record in its syntax, or a diagnostic in its place.
struct Record {
  bool diagnostic = false;
  Diagnostic why;               // for a diagnostic
  std::string_view syntax;      // the record syntax's object identifier, as its BER contents
  std::string_view bytes;       // the record, as received (octet-aligned)
};

// What the server chose in the character-set negotiation of its Init answer.
enum class Charset {
  NotNegotiated,  // no negotiation in the answer: the records come as the server keeps them
  Utf8,           // UTF-8, as offered
  Other,          // another character set (named in charset_name where the server names it)
  None,           // the server chose none
};

struct Answer {
  enum class Kind { Init, Search, Present, Close, Other };
  Kind kind = Kind::Other;
  bool accepted = false;        // Init: the server accepted the connection
  Charset charset = Charset::NotNegotiated;  // Init: the negotiation's outcome
  std::string_view charset_name;             // Init: a private character set's name
  bool search_done = false;     // Search: searchStatus
  long long hits = 0;           // Search: resultCount
  long long returned = 0;       // numberOfRecordsReturned
  long long close_reason = -1;  // Close: its reason
  std::string_view close_text;  // Close: the server's words
  bool has_diagnostic = false;  // a diagnostic for the whole request (nonSurrogateDiagnostic)
  Diagnostic diagnostic;
  std::vector<Record> records;
};

// Reads a whole message; false (and why) when it is not a well-formed answer of these kinds.
// A message of another kind is read as Kind::Other.
bool read_answer(std::string_view message, Answer& answer, ber::Fault& fault);

}  // namespace convela::z3950
