// The list of books to fetch from the catalogue, "RICHIESTE.TXT": one request a line, typed or
// scanned with a barcode reader. A request is a BID ("IT\ICCU\ANA\0279640", "ANA\0279640" or
// "ANA0279640", any case) or an ISBN (10 or 13 digits, hyphens and blanks between them, the last of
// an ISBN-10 may be X; its check digit right). Blank lines and lines starting with "#" are no
// requests. Reading the list is a function of its bytes alone; fetching is the client's.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace convela {

inline const Text kRequestListFile = "RICHIESTE.TXT";

// At most this many requests are taken from the list in one run; the rest wait for the next.
constexpr std::size_t kMostRequests = 5000;

struct Request {
  enum class Kind {
    Bid,           // `term`: the BID's 10 letters and digits, in capitals
    Isbn,          // `term`: the ISBN's 10 or 13 digits (a final X in capitals)
    WrongCheck,    // 10 or 13 digits whose check digit is wrong
    Unrecognised,  // neither a BID nor an ISBN
  };
  Kind kind = Kind::Unrecognised;
  std::size_t line = 0;   // its line in the list, from 1
  std::string_view text;  // the line without leading and trailing blanks and CR, as written
  Text term;
};

// The requests of the list `bytes` in the order of their lines (a byte-order mark at the start
// skipped; lines end with LF or CR LF), at most kMostRequests of them; `more` tells whether
// further requests were left for the next run. The texts are views of `bytes`.
std::vector<Request> read_request_list(std::string_view bytes, bool* more = nullptr);

// The request a line's text makes (without its line number).
Request request_of(std::string_view text);

// Whether the digits (a final X allowed for ten) are an ISBN-10 or ISBN-13 whose check digit is right.
bool isbn_check_digit_right(std::string_view digits);

// The ISBN's other form: an ISBN-10 as its 978 ISBN-13, an ISBN-13 beginning 978 as its ISBN-10;
// empty for an ISBN-13 beginning 979, which has none.
Text isbn_other_form(std::string_view isbn);

}  // namespace convela
