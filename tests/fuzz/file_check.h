// Converts one file's bytes as the run does, in both output forms, and checks what is written:
// every record written is well-formed ISO 2709, or the record is refused with nothing written.
// Shared by the fuzz target and the regression test that replays its findings.
#pragma once

#include <string>

#include "support/iso2709_check.h"
#include "record/aree.h"
#include "run/record_length_check.h"
#include "run/records_in_file.h"

namespace convela::testing {

inline std::string check_file(const std::string& bytes) {
  for (const Target target : {Target::IsisMarc, Target::CdsIsis}) {
    const std::string form = target == Target::IsisMarc ? "IsisMarc: " : "CDS/ISIS: ";
    for (const std::string_view piece : records_in_file(bytes)) {
      RunVariables run;
      record_length_check(run, piece);
      // The run converts only what passes the check; the conversion must be sound for any bytes.
      std::string out = "before";
      const AreeOutcome outcome = AREE(piece, ConversionSettings{"AB12", target}, out);
      if (out.compare(0, 6, "before") != 0) return form + "the bytes before the record changed";
      std::string record = out.substr(6);
      if (outcome == AreeOutcome::Refused) {
        if (!record.empty()) return form + "a refused record wrote bytes";
        continue;
      }
      std::string problem;
      if (target == Target::CdsIsis) record = join_iso_lines(record, problem);
      if (problem.empty()) problem = iso2709_problem(record);
      if (!problem.empty()) return form + problem;
    }
  }
  return "";
}

}  // namespace convela::testing
