#include "run/run_list.h"

namespace convela {

namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

void append_cell(Text& out, std::string_view cell) {
  const bool formula = !cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' ||
                                         cell[0] == '@' || cell[0] == '\t' || cell[0] == '\r');
  // CR and LF never stay (they are control bytes), but a cell holding them would need quotes too.
  const bool quoted = cell.find_first_of(";\"\r\n") != std::string_view::npos;
  if (quoted) out += '"';
  if (formula) out += '\'';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += is_control(c) ? '?' : c;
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
