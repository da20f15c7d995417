// What became of one record of the run, as the report and the run list both tell it: one value,
// rendered twice (report.cc as the lines under its file's line, run_list.cc as its row). The
// texts are views of room the gathered output keeps and reuses from record to record.
#pragma once

#include <cstddef>
#include <string_view>

#include "record/refusal.h"

namespace convela {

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
