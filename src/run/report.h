// The conversion report "REPORT.TXT": header, one line per file, totals, or the missing-folder
// notice.
#pragma once

#include <string_view>

#include "platform/clock.h"
#include "run/gathered_output.h"
#include "run/run_variables.h"

namespace convela {

// Appends ESAMEREC to the report, after the records and file lines gathered so far. Records the
// disk refused on the way are taken off TOTMARC.
void REPORT(RunVariables& run, GatheredOutput& output);

Text report_header(const Text& BIB, Date date);
Text file_line(long long I, const Text& FL, bool converted);
// The same line, appended to `out`.
void append_file_line(Text& out, long long I, std::string_view FL, bool converted);
Text totals_block(long long TOTREC, long long TOTMARC);
Text missing_folder_notice(const Text& CR);
// dd/mm/yy
Text run_date(Date date);

}  // namespace convela
