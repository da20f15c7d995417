// What the run list (ELENCO.CSV) shows of one record, taken from the record's directory whenever
// it can be read, whatever became of the record: the cataloguer checks there which books a run
// holds, under which shelf mark, before importing them. The texts are the record's bytes as
// stored (UTF-8, not the target's code).
#pragma once

#include <string_view>

#include "record/record_variables.h"
#include "text/text.h"

namespace convela {

struct RunListCells {
  Text BID;           // the first field 001, without its terminator
  Text ISBN;          // the first subfield a of the first field 010
  Text AUTORE;        // subfields a and b of the author field the shelf mark's author part uses
  Text TITOLO;        // the first subfield a of the last field 200
  Text COLLOCAZIONE;  // the shelf mark as field 022 shows it, in UTF-8; empty for a refused record
};

// Fills `cells` for the record AREE has just handled in `rec` (its buffers are reused: call it
// after AREE, before the next record). `written` says whether AREE wrote the record.
void run_list_cells(std::string_view record, RecordVariables& rec, bool written, RunListCells& cells);

}  // namespace convela
