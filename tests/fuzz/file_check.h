// Converts one file's bytes as the run does, in both output forms, and checks what is written:
// every record written is well-formed ISO 2709 and no longer than the catalogue holds, or the
// record is refused with nothing written; and the record's cells in the run list hold no control
// byte and are well-formed UTF-8 once written as cells.
// Shared by the fuzz target and the regression test that replays its findings.
#pragma once

#include <string>

#include "support/iso2709_check.h"
#include "record/aree.h"
#include "record/run_list_cells.h"
#include "run/stated_length_check.h"
#include "run/records_in_file.h"
#include "run/run_list.h"
#include "text/utf8.h"

namespace convela::testing {

inline std::string check_file(const std::string& bytes) {
  for (const Target target : {Target::IsisMarc, Target::CdsIsis}) {
    const std::string form = target == Target::IsisMarc ? "IsisMarc: " : "CDS/ISIS: ";
    for (const std::string_view piece : records_in_file(bytes)) {
      RunVariables run;
      stated_length_check(run, piece);
      // The run converts only what passes the check; the conversion must be sound for any bytes.
      std::string out = "before";
      RecordVariables rec;
      const AreeOutcome outcome = AREE(piece, ConversionSettings{"AB12", target}, rec, out);
      if (out.compare(0, 6, "before") != 0) return form + "the bytes before the record changed";
      std::string record = out.substr(6);
      RunListCells cells;
      run_list_cells(piece, rec, outcome == AreeOutcome::Written, cells);
      Text row;
      append_record_cells(row, cells);
      append_cell(row, cells.COLLOCAZIONE);
      for (const char c : row) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return form + "a control byte in the run list";
      }
      // A spreadsheet that reads the byte-order mark shows every cell: each is UTF-8.
      if (!is_well_formed_utf8(row)) return form + "a run list cell that is not UTF-8";
      if (outcome == AreeOutcome::Refused) {
        if (!record.empty()) return form + "a refused record wrote bytes";
        continue;
      }
      std::string problem;
      if (target == Target::CdsIsis) record = join_iso_lines(record, problem);
      if (problem.empty()) problem = iso2709_problem(record);
      if (!problem.empty()) return form + problem;
      if (record.size() > static_cast<size_t>(kCatalogueLongestRecord)) return form + "a record longer than 32767 bytes";
    }
  }
  return "";
}

}  // namespace convela::testing
