#include "run/run_list.h"

#include "text/byte_scan.h"

namespace convela {

namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

void append_cell(Text& out, std::string_view cell) {
  const bool formula = !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' ||
                                         cell[0] == '@' || cell[0] == '\t' || cell[0] == '\r');
  // One look at the cell, sixteen bytes at a time: most hold nothing to quote, double or
  // replace, and go in whole. (CR and LF never stay, being control bytes, but a cell holding them
  // is quoted all the same.)
  bool quoted = false;
  bool as_it_is = true;
  for (const char c : cell.substr(find_control_or(cell, 0, ';', '"'))) {
    if (is_control(c)) {
      as_it_is = false;
      quoted = quoted || c == '\r' || c == '\n';
    } else if (c == ';' || c == '"') {
      quoted = true;
      as_it_is = as_it_is && c == ';';
    }
  }
  if (quoted) out += '"';
  if (formula) out += '\'';
  if (as_it_is) {
    out += cell;
  } else {
    for (const char c : cell) {
      if (c == '"') out += '"';
      out += is_control(c) ? '?' : c;
    }
  }
  if (quoted) out += '"';
}

void append_record_cells(Text& out, const RunListCells& cells) {
  for (const Text* cell : {&cells.BID, &cells.ISBN, &cells.AUTORE, &cells.TITOLO}) {
    append_cell(out, *cell);
    out += ';';
  }
}

}  // namespace convela
