// The run list "ELENCO.CSV": one row per record of the run, in the order of the report, for a
// spreadsheet in an Italian locale (UTF-8 with a byte-order mark, ";" between cells, CR LF after
// each row), so that the cataloguer sees which books are about to enter the catalogue, under which
// shelf mark, and which were refused or carry a warning.
#pragma once

#include <string_view>

#include "record/run_list_cells.h"
#include "text/text.h"

namespace convela {

inline const Text kRunListFile = "ELENCO.CSV";

// The byte-order mark and the first row: all a run that finds no folder UNIMARC leaves.
inline const Text kRunListHead =
    "\xEF\xBB\xBF" "N.;FILE;SCHEDA;BID;ISBN;AUTORE;TITOLO;COLLOCAZIONE;ESITO;NOTE\r\n";

// One cell appended to `out`: its control bytes as "?" (as the report shows names); a cell that
// would start with "=", "+", "-" or "@" starts with "'", so no spreadsheet reads it as a formula;
// a cell holding ";" or a double quote is written between double quotes, its own doubled.
void append_cell(Text& out, std::string_view cell);

// The record's cells BID to TITOLO, each appended with append_cell and followed by ";".
void append_record_cells(Text& out, const RunListCells& cells);

}  // namespace convela
