// The conversion report "REPORT.TXT": header, one line per file, totals, or the missing-folder
// notice.
#pragma once

#include <string_view>

#include "platform/clock.h"
#include "record/refusal.h"
#include "record/unshown_characters.h"
#include "run/gathered_output.h"
#include "run/record_outcome.h"
#include "run/run_variables.h"
#include "text/shown.h"

namespace convela {

// Appends ESAMEREC to the report, after the records and file lines gathered so far. Records the
// disk refused on the way are taken off TOTMARC.
void REPORT(RunVariables& run, GatheredOutput& output);

Text report_header(const Text& BIB, Date date);
// A file line: the number, the path (its control bytes as "?"), the outcome.
Text file_line(long long I, const Text& FL, bool converted);
// The same line, appended to `out`.
void append_file_line(Text& out, long long I, std::string_view FL, bool converted);
// The MOTIVO line of a refused record (see append_note_line).
void append_motivo_line(Text& out, long long number, const Motivo& motivo,
                        std::string_view record_id = {});
// The lines a record gives under its file's line: a refused record's MOTIVO line under the error
// line; a written record's AVVISO lines under the success line (none under an error line: the
// file is downloaded again, and its records looked at then).
void append_record_lines(Text& out, const RecordOutcome& outcome);
// The AVVISO texts of a written record, each followed by "\n", appended to `out`: bytes that are
// not UTF-8, characters that the catalogue cannot show.
void append_avviso_texts(Text& out, bool utf8, const UnshownCharacters& unshown);
// One line under a file line: 12 blanks, `kind` ("MOTIVO" or "AVVISO"), " : ", in a file of
// several records "scheda N: " (`number` is N; 0 for a file's only record), the text, CR LF.
void append_note_line(Text& out, std::string_view kind, long long number, std::string_view text);
// The two totals; after them, each only when it is not zero, the files with the error line and
// the records with AVVISO lines.
Text totals_block(long long TOTREC, long long TOTMARC, long long files_with_errors = 0,
                  long long records_with_warnings = 0);
Text missing_folder_notice(const Text& CR);
// dd/mm/yy
Text run_date(Date date);

}  // namespace convela
