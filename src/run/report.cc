#include "run/report.h"

#include "run/cancel.h"
#include "text/number_text.h"

namespace convela {

namespace {
const Text kLineEnd = "\r\n";
}

void REPORT(RunVariables& run, GatheredOutput& output) {
  ActiveRoutine active(run, "REPORT");
  // A report that cannot be written loses the text without a message; the run goes on.
  run.TOTMARC -= output.write_report_text(run.ESAMEREC);
}

Text run_date(Date date) {
  return as_digits(date.day, 2) + "/" + as_digits(date.month, 2) + "/" +
         as_digits(((date.year % 100) + 100) % 100, 2);
}

Text report_header(const Text& BIB, Date date) {
  return "REPORT DI CONVERSIONE UNIMARC IN WINISIS" + kLineEnd +
         Text(17, ' ') + "BIBLIOTECA " + BIB + kLineEnd +
         Text(12, ' ') + "DATA ELABORAZIONE " + run_date(date) + kLineEnd +
         Text(60, '_') + kLineEnd +
         kLineEnd;
}

void append_file_line(Text& out, long long I, std::string_view FL, bool converted) {
  const std::string_view outcome = converted ? " - File correttamente elaborato "
                                             : " - ERRORE : Errore nel formato MARC o File errato";
  append_padded(out, I, 10, ' ');
  out.append(") \"").append(FL).append("\"\t").append(outcome).append(kLineEnd);
}

Text file_line(long long I, const Text& FL, bool converted) {
  Text line;
  append_file_line(line, I, FL, converted);
  return line;
}

Text totals_block(long long TOTREC, long long TOTMARC) {
  return kLineEnd +
         Text(63, '_') + kLineEnd +
         kLineEnd +
         "TOTALE FILE ELABORATI  = " + in_decimal(TOTREC) + kLineEnd +
         "TOTALE RECORD DA IMPORTARE = " + in_decimal(TOTMARC) + kLineEnd;
}

Text missing_folder_notice(const Text& CR) {
  return "Manca la cartella UNIMARC" + CR + "Creare la cartella e inserirvi i dati da elaborare";
}

}  // namespace convela
