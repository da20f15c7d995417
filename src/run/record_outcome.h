// What became of one record of the run, as the report and the run list both tell it: one value,
// rendered twice (report.cc as the lines under its file's line, run_list.cc as its row). The
// texts are views of room the gathered output keeps and reuses from record to record.
#pragma once

#include <cstddef>
#include <string_view>

#include "record/refusal.h"
#include "record/run_list_cells.h"
#include "text/text.h"

namespace convela {

// What the conversion tells of one record as it leaves it, in one value kept by the run and
// reused from record to record: the gathered output keeps its pieces until its file is done,
// and the RecordOutcome below is made from them.
struct RecordTold {
  long long number = 0;  // in a file of several; 0 for a file's only record
  Motivo motivo;         // why it was refused; None when it was written
  // A written record's AVVISO texts, each followed by "\n"; a refused record's 001, which its
  // reason may name.
  Text texts;
  // Its cells in the run list; nullptr when no record of the file was read (empty, XML, a failed
  // length check, unreadable). A written record's row shows its shelf mark too.
  const RunListCells* cells = nullptr;

  bool written() const { return motivo.why == Refusal::None; }
  // Ready for the next record: written, with no texts and no cells, until told otherwise.
  void start(long long record_number) {
    number = record_number;
    motivo = Motivo{};
    texts.clear();
    cells = nullptr;
  }
};

struct RecordOutcome {
  long long file = 0;    // the file's number in the run
  long long number = 0;  // the record's number in a file of several; 0 for a file's only record
  // Why it was refused; None when it was written. A record the conversion wrote but the disk
  // refused has DiskRefused.
  Motivo motivo;
  // A written record's AVVISO texts, each followed by "\n"; a refused record's 001, which its
  // reason may name.
  std::string_view texts;
  // Whether a record was read at all (a file refused before any record, empty or XML, has none):
  // only then has its row the record's cells.
  bool has_record = false;
  // Its cells BID to TITOLO, each written for the spreadsheet and followed by ";", and its shelf
  // mark's cell (shown only when the record was written).
  std::string_view cells;
  std::string_view shelf_mark;
  // Whether every record of its file was written: only then does the file have the success line,
  // under which AVVISO lines stand.
  bool file_converted = false;

  bool written() const { return motivo.why == Refusal::None; }
};

// Calls `take` with each of a written record's AVVISO texts (`texts`, each ended by "\n").
template <typename Take>
void for_each_avviso(std::string_view texts, Take&& take) {
  for (std::size_t from = 0, end; from < texts.size(); from = end + 1) {
    end = texts.find('\n', from);
    take(texts.substr(from, end - from));
  }
}

}  // namespace convela
