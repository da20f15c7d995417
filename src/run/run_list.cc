#include "run/run_list.h"

#include "record/lacking_characters.h"
#include "record/refusal.h"
#include "text/number_text.h"
#include "text/byte_scan.h"
#include "text/utf8.h"

namespace convela {

namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The characters a cell leaves out: the four non-sorting marks, the invisible characters the
// catalogue never gets either, and the direction isolates.
bool left_out_of_cells(char32_t code) {
  return code == 0x88 || code == 0x89 || code == 0x98 || code == 0x9C || is_invisible(code) ||
         (code >= 0x2066 && code <= 0x2069);
}

// The cell's text as well-formed UTF-8, appended to `out`: stray bytes and C1 control characters
// as "?", the characters left out of cells dropped.
void append_well_formed(Text& out, std::string_view cell) {
  const char* const data = cell.data();
  const size_t size = cell.size();
  size_t from = 0;
  for (size_t i = past_ascii(data, 0, size); i < size; i = past_ascii(data, i, size)) {
    // A character of two bytes from U+00A0 on (accented letters, Greek, Cyrillic) is well-formed,
    // no C1 control and none left out: it stays with the text around it.
    const auto lead = static_cast<unsigned char>(data[i]);
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80 &&
        (lead != 0xC2 || static_cast<unsigned char>(data[i + 1]) >= 0xA0)) {
      i += 2;
      continue;
    }
    out.append(data + from, i - from);
    const Utf8Sequence sequence = utf8_sequence(cell.substr(i));
    if (sequence.status != Utf8Sequence::Valid) {
      out += '?';
      ++i;
    } else {
      if (sequence.code >= 0x80 && sequence.code <= 0x9F && !left_out_of_cells(sequence.code)) {
        out += '?';
      } else if (!left_out_of_cells(sequence.code)) {
        out.append(data + i, sequence.length);
      }
      i += sequence.length;
    }
    from = i;
  }
  out.append(data + from, size - from);
}

// Digits alone, with at most a final X or x: an ISBN or a BID that a spreadsheet would take for a
// number.
bool is_number(std::string_view cell) {
  if (cell.empty()) return false;
  if (cell.back() == 'X' || cell.back() == 'x') cell.remove_suffix(1);
  if (cell.empty()) return false;
  for (const char c : cell) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Whether a spreadsheet would take the cell for a formula: it starts with "=", "+", "-", "@",
// a TAB or a CR.
bool starts_a_formula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                           text[0] == '\t' || text[0] == '\r');
}

}  // namespace

void append_cell(Text& out, std::string_view cell, CellKind kind) {
  // Most cells are printable ASCII with nothing to quote: they go in as they are, after the
  // guard where they would start a formula.
  if (find_unprintable_or(cell, 0, ';', '"') == cell.size()) {
    if (kind == CellKind::Number && is_number(cell)) {
      out.append("=\"").append(cell) += '"';
      return;
    }
    if (starts_a_formula(cell)) out += '\'';
    out.append(cell);
    return;
  }
  const size_t start = out.size();
  // An ASCII cell has nothing to clean: it goes in as it is, to be quoted and guarded there.
  if (past_ascii(cell.data(), 0, cell.size()) == cell.size()) {
    out.append(cell);
  } else {
    append_well_formed(out, cell);
  }
  const std::string_view text(out.data() + start, out.size() - start);
  if (kind == CellKind::Number && is_number(text)) {
    out.insert(start, "=\"");
    out += '"';
    return;
  }
  const bool formula = starts_a_formula(text);
  // One look at the text, sixteen bytes at a time: most hold nothing to quote, double or replace.
  bool quoted = false;
  size_t quotes = 0;
  bool controls = false;
  for (const char c : text.substr(find_control_or(text, 0, ';', '"'))) {
    if (is_control(c)) {
      controls = true;
      quoted = quoted || c == '\r' || c == '\n';
    } else if (c == ';' || c == '"') {
      quoted = true;
      quotes += c == '"' ? 1 : 0;
    }
  }
  if (!formula && !quoted && !controls) return;
  // Written again in place, from its end: closing quote, the text with its quotes doubled and its
  // control bytes as "?", the guard, the opening quote.
  const size_t length = text.size();
  const size_t written = length + quotes + (formula ? 1 : 0) + (quoted ? 2 : 0);
  out.resize(start + written);
  char* const cell_start = out.data() + start;
  size_t to = written;
  if (quoted) cell_start[--to] = '"';
  for (size_t from = length; from-- > 0;) {
    const char c = cell_start[from];
    cell_start[--to] = is_control(c) ? '?' : c;
    if (c == '"') cell_start[--to] = '"';
  }
  if (formula) cell_start[--to] = '\'';
  if (quoted) cell_start[--to] = '"';
}

std::string_view run_list_head() {
  return "\xEF\xBB\xBF" "N.;FILE;SCHEDA;BID;ISBN;AUTORE;TITOLO;COLLOCAZIONE;ESITO;NOTE\r\n";
}

void append_record_row(Text& out, const RecordOutcome& outcome, std::string_view file_name, Text& note) {
  // NOTE: the report's texts for the record, joined by " | ".
  note.clear();
  if (outcome.written()) {
    for_each_avviso(outcome.texts, [&](std::string_view text) {
      if (!note.empty()) note += " | ";
      note.append(text);
    });
  } else {
    append_motivo_text(note, outcome.motivo, outcome.texts);
  }
  append_decimal(out, outcome.file);
  out += ';';
  append_cell(out, file_name);
  out += ';';
  if (outcome.has_record) {
    append_decimal(out, outcome.number > 0 ? outcome.number : 1);
    out += ';';
    out.append(outcome.cells);
    if (outcome.written()) out.append(outcome.shelf_mark);
    out += ';';
  } else {
    out += ";;;;;;";
  }
  out += outcome.written() ? "importare;" : "rifiutata;";
  append_cell(out, note);
  out += "\r\n";
}

void append_record_cells(Text& out, const RunListCells& cells) {
  append_cell(out, cells.BID, CellKind::Number);
  out += ';';
  append_cell(out, cells.ISBN, CellKind::Number);
  out += ';';
  append_cell(out, cells.AUTORE);
  out += ';';
  append_cell(out, cells.TITOLO);
  out += ';';
}

}  // namespace convela
