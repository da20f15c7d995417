/*
 * Turns a file's raw bytes into a reason for refusing it, and that reason into an Italian
 * sentence. Two independent checks look at the bytes: one recognises foreign formats by their
 * opening, the other compares the five leading digits with the byte count and carries both numbers
 * in its result. The wording step reads those numbers back only for the reasons that use them.
 * Nothing is kept between calls.
 */
#include "record/refusal.h"

#include <algorithm>

#include "text/number_text.h"
#include "text/shown.h"

namespace convela {

namespace {

// `opening` must be given in lower case: only the bytes under test are folded, A to Z alone, so a
// capital in `opening` could never match.
bool starts_with_any_case(std::string_view bytes, std::string_view opening) {
  if (bytes.size() < opening.size()) return false;
  for (size_t i = 0; i < opening.size(); ++i) {
    char c = bytes[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != opening[i]) return false;
  }
  return true;
}

}  // namespace

// The view is a copy, so trimming it leaves the caller's untouched. EmptyFile means zero bytes: a
// file of blanks alone ends as None.
Refusal refusal_of_content(std::string_view bytes) {
  if (bytes.empty()) return Refusal::EmptyFile;
  // After a UTF-8 byte-order mark and blanks.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // With nothing but blanks the search gives npos; min turns it into the full size, since removing
  // more than the view holds is undefined.
  bytes.remove_prefix(std::min(bytes.find_first_not_of(" \t\n\r"), bytes.size()));
  // XML's openings in lower case, as XML writes them; "<record" covers "<recordset" too.
  for (const std::string_view xml : {"<?xml", "<record", "<collection", "<marc"}) {
    if (bytes.starts_with(xml)) return Refusal::Xml;
  }
  // A web page's, in any case.
  for (const std::string_view page : {"<!doctype", "<html"}) {
    // Tested after XML, so an XHTML page that opens with "<?xml" is named Xml.
    if (starts_with_any_case(bytes, page)) return Refusal::WebPage;
  }
  return Refusal::None;
}

Motivo refusal_of_length(std::string_view bytes) {
  const std::string_view digits = bytes.substr(0, 5);
  // The size test is needed because a shorter file gives a shorter view: "123" holds digits only,
  // yet states no length.
  const bool all_digits = digits.size() == 5 && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (all_digits) {
    long long stated = 0;
    // Five digits reach 99999 at most, so the sum cannot overflow; "01250" gives 1250.
    for (const char c : digits) stated = stated * 10 + (c - '0');
    const auto size = static_cast<long long>(bytes.size());
    // Equal numbers (a leader counting a final 1E 1D 0A) would make a line that contradicts itself.
    if (stated != size) return Motivo{Refusal::LengthDiffers, stated, size};
  }
  return Motivo{Refusal::NotIso2709};
}

// Appends without clearing `out` and adds no line end. Limits such as 256 MB and 32767 are literal
// text here, so they don't follow a changed constant.
void append_motivo_text(Text& out, const Motivo& motivo, std::string_view record_id) {
  switch (motivo.why) {
    case Refusal::EmptyFile:
      out += "il file e' vuoto: scaricare di nuovo la scheda";
      return;
    case Refusal::TooLarge:
      out += "il file supera 256 MB: non e' una scheda, toglierlo dalla cartella UNIMARC";
      return;
    case Refusal::Unreadable:
      out += "il file non si e' potuto leggere per intero: ripetere la conversione";
      return;
    case Refusal::Xml:
      out += "il file e' in formato XML: scaricare la scheda in formato UNIMARC (ISO 2709)";
      return;
    case Refusal::WebPage:
      out += "il file e' una pagina web, non una scheda: scaricare la scheda in formato UNIMARC";
      return;
    case Refusal::LengthDiffers:
      // With stated 1250 and size 1100 it reads "(dichiara 1250 byte, il file ne ha 1100)".
      out += "la scheda e' incompleta o alterata (dichiara ";
      append_decimal(out, motivo.stated);
      out += " byte, il file ne ha ";
      append_decimal(out, motivo.size);
      out += "): scaricarla di nuovo";
      return;
    case Refusal::NotIso2709:
      out += "il file non e' una scheda UNIMARC (ISO 2709): toglierlo dalla cartella UNIMARC";
      return;
    case Refusal::Marc21:
      out += "la scheda e' in formato MARC 21: scaricarla in formato UNIMARC";
      return;
    case Refusal::NoTitle:
      out += "la scheda non ha il titolo (campo 200): non e' una scheda bibliografica UNIMARC";
      return;
    case Refusal::Damaged:
      out += "la scheda e' danneggiata (indirizzo base o directory): scaricarla di nuovo";
      return;
    case Refusal::BeyondLimits:
      out += "la scheda e' troppo grande per il formato ISO 2709: catalogarla a mano";
      return;
    case Refusal::TooLong:
      out += "la scheda e' troppo lunga per il catalogo (oltre 32767 byte): catalogarla a mano";
      return;
    case Refusal::LineBreak:
      out += "un campo contiene un a capo che spezzerebbe le righe di 000.ISO: con l'opzione 0 "
             "(IsisMarc) la scheda si converte";
      return;
    case Refusal::SameRecord:
      // The catalogue never gets a book twice from one run; the file stays, since removing it
      // could lose the other records of an export.
      out += "stessa scheda del file n. ";
      append_decimal(out, motivo.earlier_file);
      // Records count from 1 here, so 0 leaves the number out: file 3, record 2 gives "file n. 3,
      // scheda 2", record 0 just "file n. 3".
      if (motivo.earlier_record > 0) {
        out += ", scheda ";
        append_decimal(out, motivo.earlier_record);
      }
      out += " (001 ";
      append_shown_id(out, record_id);
      out += "): non importata una seconda volta";
      return;
    case Refusal::DiskRefused:
      out += "il disco ha rifiutato la scrittura (disco pieno o protetto)";
      return;
    case Refusal::None:
      return;
  }
}

}  // namespace convela
