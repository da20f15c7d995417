// The conversion report "REPORT.TXT": header, one line per file, totals, or the missing-folder
// notice. Every text is composed in ESAMEREC and written by REPORT in one write.
#pragma once

#include "platform/clock.h"
#include "platform/file_system.h"
#include "run/run_variables.h"

namespace convela {

// Appends ESAMEREC to the report file.
void REPORT(RunVariables& run, FileSystem& files);

Text report_header(const Text& BIB, Date date);
Text file_line(long long I, const Text& FL, bool converted);
Text totals_block(long long TOTREC, long long TOTMARC);
Text missing_folder_notice(const Text& CR);
// dd/mm/yy
Text run_date(Date date);

}  // namespace convela
