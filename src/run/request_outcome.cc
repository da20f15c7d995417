/*
 * Classifies the catalogue's answer to one request and renders the result as Italian text.
 * search_outcome makes a RequestOutcome from what the search found, using record_bid both for the
 * file name and for naming several hits. The renderers then read that value alone:
 * append_request_reason supplies the wording shared by the report block and the run list row,
 * while the screen has shorter words of its own. satisfied() is the common test: a satisfied
 * request gets no reason line and no row, is not in the closing total, and loses its line in the
 * list. No state is kept between calls.
 */
#include "run/request_outcome.h"

#include <algorithm>

#include "record/field_cuts.h"
#include "record/leader_directory.h"
#include "record/record_variables.h"
#include "run/run_list.h"
#include "text/number_text.h"
#include "text/shown.h"

namespace convela {

namespace {

const Text kLineEnd = "\r\n";

// ASCII only and independent of the locale: a byte from 0x80 up fails whether char is signed or
// not. Case is left as it is.
bool letter_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The first field with the tag, as stored; empty when the record cannot be read or has none.
std::string_view first_field(std::string_view record, std::string_view tag) {
  RecordVariables rec;
  if (!read_leader_and_directory(record, rec)) return {};
  return stored_field(record, rec, tag);
}

// "BID ANA0279640", "ISBN 9788804668237", or the line as written, at most 30 bytes of it: the
// screen's line stays within 80 columns for 5,000 requests (the report gives it whole).
void append_request_named(Text& out, const RequestOutcome& outcome) {
  // Chosen by `kind`, not by `what`: only these two kinds are shown by their normalised term.
  if (outcome.kind == Request::Kind::Bid) {
    out.append("BID ").append(outcome.term);
  } else if (outcome.kind == Request::Kind::Isbn) {
    out.append("ISBN ").append(outcome.term);
  } else {
    append_shown_id(out, outcome.text, 30);
  }
}

}  // namespace

Text record_bid(std::string_view record) {
  std::string_view id = first_field(record, "001");
  // The prefix has to go before the filter below, which would drop only its backslashes and keep
  // "ITICCU". So "IT\ICCU\ANA\0279640" becomes "ANA\0279640" and then "ANA0279640".
  if (id.starts_with("IT\\ICCU\\")) id.remove_prefix(8);
  Text bid;
  for (const char c : id) {
    if (letter_or_digit(c)) bid += c;
  }
  // Ten is a minimum, not a fixed length: a longer identifier is returned whole. Empty is the
  // signal on which fetched_file_name falls back to the request's term.
  return bid.size() >= 10 ? bid : Text();
}

Text record_title(std::string_view record) { return Text(first_subfield(first_field(record, "200"), 'a')); }

Text fetched_file_name(std::string_view record, const Request& request) {
  Text name = record_bid(record);
  if (name.empty()) {
    // The term goes through the same filter, so whichever source gives the name, no separator, dot
    // or blank can stand before ".mrc".
    for (const char c : request.term) {
      if (letter_or_digit(c)) name += c;
    }
  }
  return name + ".mrc";
}

// The order of the tests matters, as each branch relies on those before it having failed.
// AlreadyThere, NotSaved, NotRecognised and WrongCheck never come from here. `text` remains a view
// of the list, so the list's bytes must outlive the outcome.
RequestOutcome search_outcome(const Request& request, const z3950::Found& found) {
  RequestOutcome outcome;
  outcome.line = request.line;
  outcome.text = request.text;
  outcome.kind = request.kind;
  outcome.term = request.term;
  outcome.found = found.hits;
  // Tested before the hit count, so that an error answer with 0 hits is not told as "not found".
  if (found.has_diagnostic) {
    outcome.what = RequestOutcome::What::Refused;
    outcome.condition = found.diagnostic.condition;
    outcome.addinfo = found.diagnostic_text;
  } else if (found.hits == 0) {
    outcome.what = RequestOutcome::What::NotFound;
  } else if (found.hits > 1) {
    // None is written: the report names those it got, so that the right BID can be chosen.
    outcome.what = RequestOutcome::What::Several;
    for (const z3950::Found::Record& record : found.records) {
      if (outcome.named.size() == kNamedRecords) break;
      // Skipped records do not use up one of the kNamedRecords places: the limit counts names
      // given, not records looked at.
      if (record.diagnostic || !record.unimarc) continue;
      outcome.named.push_back({record_bid(record.bytes), record_title(record.bytes)});
    }
  } else if (found.records.empty()) {
    outcome.what = RequestOutcome::What::NotAsked;  // found, but not sent: asked again next time
  } else if (const z3950::Found::Record& record = found.records.front(); record.diagnostic) {
    outcome.what = RequestOutcome::What::Refused;
    // A diagnostic standing in a record's place gives only its number here: addinfo stays empty,
    // and the reason is written without the parentheses.
    outcome.condition = record.condition;
  } else if (!record.unimarc || record.too_large) {
    // A record marked too_large ends here as well and shares this outcome's wording.
    outcome.what = RequestOutcome::What::NotUnimarc;
  } else {
    outcome.what = RequestOutcome::What::Fetched;
    outcome.file_name = fetched_file_name(record.bytes, request);
  }
  return outcome;
}

void append_request_reason(Text& out, const RequestOutcome& outcome) {
  using What = RequestOutcome::What;
  // The text has no line end, as the callers place it in a report line or in a cell. There is no
  // default: a new What without a case here would leave its reason empty.
  switch (outcome.what) {
    case What::Fetched:
    case What::AlreadyThere:
      return;
    case What::NotFound:
      out += outcome.kind == Request::Kind::Isbn
                 ? "nessuna scheda nel catalogo con questo ISBN: cercare il libro nell'OPAC per titolo"
                 : "nessuna scheda nel catalogo con questo BID: controllare il BID nell'OPAC";
      return;
    case What::Several: {
      // With 12 found and 10 named, the names are followed by ", ..."; with none named, the
      // parentheses hold just "...".
      append_decimal(out, outcome.found);
      out += " schede con questo ISBN (";
      for (size_t k = 0; k < outcome.named.size(); ++k) {
        if (k > 0) out += ", ";
        append_shown_name(out, outcome.named[k].bid);
        out += ' ';
        append_shown_id(out, outcome.named[k].title);
      }
      // Those not named (not sent, or not in UNIMARC) are told by the dots.
      if (outcome.found > static_cast<long long>(outcome.named.size())) out += outcome.named.empty() ? "..." : ", ...";
      out += "): scrivere nell'elenco il BID della scheda giusta";
      return;
    }
    case What::NotRecognised:
      out += "non e' un BID ne' un ISBN: correggere la riga";
      return;
    case What::WrongCheck:
      out += "l'ultima cifra dell'ISBN non torna: ricopiare il numero dal libro";
      return;
    case What::NotUnimarc:
      out += "il catalogo non ha mandato la scheda in UNIMARC: scaricarla dall'OPAC";
      return;
    case What::Refused:
      out += "il catalogo ha risposto con l'errore ";
      append_decimal(out, outcome.condition);
      if (!outcome.addinfo.empty()) {
        out += " (";
        append_shown_id(out, outcome.addinfo);
        out += ')';
      }
      out += ": riprovare con la prossima conversione";
      return;
    case What::NotAsked:
      out += "non richiesta: resta nell'elenco per la prossima conversione";
      return;
    case What::NotSaved:
      out += "impossibile salvarla nella cartella UNIMARC: controllare lo spazio sul disco e che la "
             "cartella non sia protetta in scrittura";
      return;
  }
}

Text request_screen_line(std::size_t k, std::size_t n, const RequestOutcome& outcome) {
  Text line;
  const Text count = in_decimal(static_cast<long long>(n));
  // One column wider than the total's digits, so that lines of one run align: with n = 12 the
  // width is 3, and k = 3 gives "  3/12".
  append_padded(line, static_cast<long long>(k), count.size() + 1, ' ');
  line += '/';
  line += count;
  line += ' ';
  append_request_named(line, outcome);
  line += ": ";
  using What = RequestOutcome::What;
  switch (outcome.what) {
    case What::Fetched:
      line += "trovata ";
      // Cuts the four characters of ".mrc": "ANA0279640.mrc" is shown as "ANA0279640".
      append_shown_name(line, std::string_view(outcome.file_name).substr(0, outcome.file_name.size() - 4));
      break;
    case What::AlreadyThere:
      line += "gia' presente";
      break;
    case What::NotFound:
      line += "non trovata";
      break;
    case What::Several:
      line += "piu' schede, nessuna scaricata";
      break;
    case What::NotRecognised:
    case What::WrongCheck:
      line += "richiesta non riconosciuta";
      break;
    case What::NotUnimarc:
      line += "non in UNIMARC";
      break;
    case What::Refused:
      line += "errore del catalogo";
      break;
    case What::NotAsked:
      line += "non richiesta";
      break;
    case What::NotSaved:
      line += "non salvata";
      break;
  }
  return line;
}

void append_request_block(Text& out, const std::vector<RequestOutcome>& outcomes) {
  long long fetched = 0;
  long long there = 0;
  for (const RequestOutcome& outcome : outcomes) {
    fetched += outcome.what == RequestOutcome::What::Fetched ? 1 : 0;
    there += outcome.what == RequestOutcome::What::AlreadyThere ? 1 : 0;
  }
  const auto total = static_cast<long long>(outcomes.size());
  out += "RICHIESTE DA RICHIESTE.TXT: ";
  append_decimal(out, total);
  out += " (scaricate ";
  append_decimal(out, fetched);
  out += ", gia' presenti ";
  append_decimal(out, there);
  out += ", non scaricate ";
  // Taken by subtraction, so the three counts add up to the total: 12 requests with 7 fetched and
  // 2 there leave 3.
  append_decimal(out, total - fetched - there);
  out += ')';
  out += kLineEnd;
  for (const RequestOutcome& outcome : outcomes) {
    if (outcome.satisfied()) continue;
    out += "   RICHIESTA riga ";
    append_decimal(out, static_cast<long long>(outcome.line));
    out += " : ";
    append_shown_name(out, outcome.text);
    out += ": ";
    append_request_reason(out, outcome);
    out += kLineEnd;
  }
}

void append_request_total(Text& out, const std::vector<RequestOutcome>& outcomes) {
  const auto missing = std::count_if(outcomes.begin(), outcomes.end(),
                                     [](const RequestOutcome& outcome) { return !outcome.satisfied(); });
  if (missing == 0) return;
  out += "TOTALE RICHIESTE NON SCARICATE = ";
  append_decimal(out, static_cast<long long>(missing));
  out += kLineEnd;
}

void append_request_row(Text& out, const RequestOutcome& outcome) {
  if (outcome.satisfied()) return;
  // N.;FILE;SCHEDA;BID;ISBN;AUTORE;TITOLO;COLLOCAZIONE;ESITO;NOTE: the list's file and line, the
  // request where it belongs (a line that is no request under BID, as written).
  out += ";";
  append_cell(out, kRequestListFile);
  out += ';';
  append_decimal(out, static_cast<long long>(outcome.line));
  out += ';';
  // A number with a wrong check digit still belongs under ISBN, but as written, since only the
  // Isbn kind shows its term there.
  const bool isbn = outcome.kind == Request::Kind::Isbn || outcome.kind == Request::Kind::WrongCheck;
  if (!isbn) append_cell(out, outcome.kind == Request::Kind::Bid ? std::string_view(outcome.term) : outcome.text,
                         CellKind::Number);
  out += ';';
  if (isbn) append_cell(out, outcome.kind == Request::Kind::Isbn ? std::string_view(outcome.term) : outcome.text,
                        CellKind::Number);
  // Closes ISBN and leaves AUTORE, TITOLO and COLLOCAZIONE empty. The row must keep nine
  // separators for its ten columns.
  out += ";;;;non scaricata;";
  // Built apart because append_cell must see the whole note to quote it: a catalogue's own words
  // may hold ";" or quotes.
  Text note;
  append_request_reason(note, outcome);
  append_cell(out, note);
  out += kLineEnd;
}

Text remaining_requests(std::string_view bytes, const std::vector<RequestOutcome>& outcomes) {
  Text kept;
  // The byte-order mark stays with what is kept: a list left with nothing is empty.
  const std::size_t bom = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  auto outcome = outcomes.begin();
  std::size_t line = 0;
  for (std::size_t from = bom; from < bytes.size();) {
    std::size_t end = bytes.find('\n', from);
    // `end` is put past the LF, so a line is kept or removed together with its line end; a last
    // line without one is taken to the end of the bytes.
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    ++line;
    while (outcome != outcomes.end() && outcome->line < line) ++outcome;
    // A line without an outcome counts as not satisfied, which is what keeps comments, blank lines
    // and requests beyond this run's limit.
    const bool satisfied = outcome != outcomes.end() && outcome->line == line && outcome->satisfied();
    if (!satisfied) kept.append(bytes.substr(from, end - from));
    from = end;
  }
  return kept.empty() ? kept : Text(bytes.substr(0, bom)) + kept;
}

}  // namespace convela
