// Converts one file's bytes as the run does, in both output forms, and checks what is written:
// every record written is well-formed ISO 2709, or the record is refused with nothing written.
// Shared by the fuzz target and the regression test that replays its findings.
#pragma once

#include <string>

#include "../iso2709_check.h"
#include "../record_builder.h"
#include "record/aree.h"
#include "run/record_length_check.h"

namespace convela::testing {

inline std::string check_file(const std::string& bytes) {
  for (const char* option : {"0", " "}) {
    RunVariables run;
    run.MRCL0 = option;
    run.BIB = "AB12";
    // Shelf-mark parts as an earlier record of the run may have left them.
    run.COLLOC1 = "945.08";
    run.COLLOC2 = "Ros";
    run.COLLOC3 = "\xC3\xA8" "l";
    run.MV = bytes;
    record_length_check(run);
    if (run.MV != bytes) return "the length check changed the record";
    StringSink sink;
    run.ANDOUT = &sink;
    // The run converts only what passes the check; the conversion must be sound for any bytes.
    const AreeOutcome outcome = AREE(run);
    if (outcome == AreeOutcome::Refused) {
      if (!sink.bytes().empty()) return "a refused record wrote bytes";
      continue;
    }
    if (sink.writes().size() != 1) return "a record took more than one write";
    std::string record = sink.bytes();
    std::string problem;
    if (run.MRCL0 != "0") record = join_iso_lines(record, problem);
    if (!problem.empty()) return std::string("option '") + option + "': " + problem;
    problem = iso2709_problem(record);
    if (!problem.empty()) return std::string("option '") + option + "': " + problem;
  }
  return "";
}

}  // namespace convela::testing
