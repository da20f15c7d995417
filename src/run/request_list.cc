/*
 * Turns a list of requests, one to a line, into typed requests. read_request_list cuts and trims
 * the lines and gives those that are neither blank nor # comments to request_of, which tries the
 * text as an ISBN, then as a BID; a text that is neither still comes back, its kind and term left
 * as they started. The check digit functions serve both to test an ISBN and to write its other
 * form.
 */
#include "run/request_list.h"

namespace convela {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view trimmed(std::string_view text) {
  // Lines are cut at the line feed alone, so the CR of a CR LF is still here to drop.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The ISBN's digits when the text is digits with hyphens and blanks between them, the last of ten
// maybe X: ten or thirteen of them; empty otherwise.
Text isbn_digits(std::string_view text) {
  // An X counts only as the last character after nine digits: 0-8044-2957-X gives 080442957X. A
  // hyphen or blank at either end empties the result.
  Text digits;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      digits += c;
    } else if ((c == 'X' || c == 'x') && i + 1 == text.size() && digits.size() == 9) {
      digits += 'X';
    } else if ((c == '-' || c == ' ') && !digits.empty() && i + 1 < text.size()) {
      continue;
    } else {
      return Text();
    }
    if (digits.size() > 13) return Text();
  }
  return digits.size() == 10 || digits.size() == 13 ? digits : Text();
}

// The BID's ten letters and digits in capitals: "IT\ICCU\" dropped at the start, backslashes
// dropped; empty when that does not leave ten letters and digits.
Text bid_of(std::string_view text) {
  constexpr std::string_view kPrefix = "IT\\ICCU\\";
  if (text.size() >= kPrefix.size()) {
    bool prefixed = true;
    for (size_t i = 0; i < kPrefix.size(); ++i) prefixed = prefixed && capital(text[i]) == kPrefix[i];
    if (prefixed) text.remove_prefix(kPrefix.size());
  }
  Text bid;
  for (const char c : text) {
    if (c == '\\') continue;
    if (!is_letter(c) && !is_digit(c)) return Text();
    bid += capital(c);
    if (bid.size() > 10) return Text();
  }
  return bid.size() == 10 ? bid : Text();
}

// The weights run from 10 down to 2: 080442957 sums to 199, remainder 1, so the check is 10,
// written X. The outer remainder turns 11 into 0.
char isbn10_check(std::string_view first_nine) {
  int sum = 0;
  for (size_t i = 0; i < 9; ++i) sum += (10 - static_cast<int>(i)) * (first_nine[i] - '0');
  const int check = (11 - sum % 11) % 11;
  return check == 10 ? 'X' : static_cast<char>('0' + check);
}

// The weights 1 and 3 alternate: 978080442957 sums to 117, so the check is 3.
char isbn13_check(std::string_view first_twelve) {
  int sum = 0;
  for (size_t i = 0; i < 12; ++i) sum += (i % 2 == 0 ? 1 : 3) * (first_twelve[i] - '0');
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace

bool isbn_check_digit_right(std::string_view digits) {
  if (digits.size() == 10) return isbn10_check(digits) == digits[9];
  if (digits.size() == 13) return digits.back() != 'X' && isbn13_check(digits) == digits[12];
  return false;
}

Text isbn_other_form(std::string_view isbn) {
  if (isbn.size() == 10) {
    Text thirteen = "978";
    thirteen.append(isbn.substr(0, 9));
    thirteen += isbn13_check(thirteen);
    return thirteen;
  }
  // Only a 978 number has a ten-digit form. Its check digit is computed anew, because the two
  // forms weigh their digits differently.
  if (isbn.size() == 13 && isbn.substr(0, 3) == "978") {
    Text ten(isbn.substr(3, 9));
    ten += isbn10_check(ten);
    return ten;
  }
  return Text();
}

Request request_of(std::string_view text) {
  Request request;
  request.text = text;
  // Digits alone are an ISBN, or a wrong one: a BID always has letters.
  Text digits = isbn_digits(text);
  // The ISBN goes first because bid_of would also accept a text such as 012345678X.
  if (!digits.empty()) {
    request.kind = isbn_check_digit_right(digits) ? Request::Kind::Isbn : Request::Kind::WrongCheck;
    request.term = std::move(digits);
    return request;
  }
  Text bid = bid_of(text);
  bool letters = false;
  // bid_of also accepts ten digits: IT\ICCU\0123456789 gets this far and, having no letter, is not
  // taken for a BID.
  for (const char c : bid) letters = letters || is_letter(c);
  if (letters) {
    request.kind = Request::Kind::Bid;
    request.term = std::move(bid);
  }
  return request;
}

std::vector<Request> read_request_list(std::string_view bytes, bool* more) {
  std::vector<Request> requests;
  if (more != nullptr) *more = false;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t line = 0;
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) end = bytes.size();
    // Blank and comment lines count too, so that a request's line is its place in the file, from
    // 1.
    ++line;
    const std::string_view text = trimmed(bytes.substr(from, end - from));
    from = end + 1;
    if (text.empty() || text.front() == '#') continue;
    // Tested after the skipping, so that blank or comment lines beyond the last allowed request do
    // not set `more`.
    if (requests.size() == kMostRequests) {
      if (more != nullptr) *more = true;
      break;
    }
    Request request = request_of(text);
    request.line = line;
    requests.push_back(std::move(request));
  }
  return requests;
}

}  // namespace convela
