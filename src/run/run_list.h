// The run list "ELENCO.CSV": one row per record of the run, in the order of the report, for a
// spreadsheet in an Italian locale (UTF-8 with a byte-order mark, ";" between cells, CR LF after
// each row), so that the cataloguer sees which books are about to enter the catalogue, under which
// shelf mark, and which were refused or carry a warning.
#pragma once

#include <string_view>

#include "record/run_list_cells.h"
#include "run/record_outcome.h"
#include "text/text.h"

namespace convela {

inline const Text kRunListFile = "ELENCO.CSV";

// The byte-order mark and the first row: all a run that finds no folder UNIMARC leaves.
std::string_view run_list_head();
// A record's row, under that head: N. (its file's number), FILE (`file_name`), SCHEDA, the
// record's cells, COLLOCAZIONE (a written record's), ESITO, and NOTE: the report's AVVISO or
// MOTIVO texts for it, joined by " | ". `note` is room for composing that cell.
void append_record_row(Text& out, const RecordOutcome& outcome, std::string_view file_name, Text& note);

// What a cell holds, for the one thing that depends on it: a BID or an ISBN made of digits
// (at most a final X) is written as ="<digits>", so that a spreadsheet keeps it as text, its
// leading zeros whole, never as a number.
enum class CellKind { Text, Number };

// One cell appended to `out`, as a spreadsheet that reads the byte-order mark shows it:
// - well-formed UTF-8: a byte of no well-formed sequence, and a C1 control character, as "?";
//   the non-sorting marks and the invisible characters the catalogue never gets are dropped;
// - on that text: a cell that would start with "=", "+", "-", "@", TAB or CR starts with "'", so
//   no spreadsheet reads it as a formula; a cell holding ";", a double quote, CR or LF is written
//   between double quotes, its own doubled;
// - then its control bytes as "?" (as the report shows names).
void append_cell(Text& out, std::string_view cell, CellKind kind = CellKind::Text);

// The record's cells BID to TITOLO, each appended with append_cell and followed by ";".
void append_record_cells(Text& out, const RunListCells& cells);

}  // namespace convela
