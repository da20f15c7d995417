/*
 * Composes the conversion report's text piece by piece: header, file lines, the notes under them,
 * totals. The pieces are handed back or appended to the caller's buffer, and REPORT alone passes
 * text on to the gathered output. Warnings take two steps: append_avviso_texts ends each with
 * "\n", and append_record_lines later cuts them apart there and gives each its own note line.
 */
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

// Adding 100 before the second remainder keeps the two-digit year from 0 to 99 even when the year
// is negative: 2024 gives 24, -1 gives 99.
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
  out.append(") \"");
  append_shown_name(out, FL);
  out.append("\"\t").append(outcome).append(kLineEnd);
}

Text file_line(long long I, const Text& FL, bool converted) {
  Text line;
  append_file_line(line, I, FL, converted);
  return line;
}

namespace {

// 12 blanks, the kind, " : ", and in a file of several records "scheda N: ".
void begin_note(Text& out, std::string_view kind, long long number) {
  // Twelve is the width of a file line's number (ten columns) and its ") ", so the kind stands
  // below the quotation mark that opens the path.
  out.append(12, ' ').append(kind).append(" : ");
  if (number > 0) {
    out += "scheda ";
    append_decimal(out, number);
    out += ": ";
  }
}

}  // namespace

void append_note_line(Text& out, std::string_view kind, long long number, std::string_view text) {
  begin_note(out, kind, number);
  out.append(text).append(kLineEnd);
}

void append_motivo_line(Text& out, long long number, const Motivo& motivo,
                        std::string_view record_id) {
  begin_note(out, "MOTIVO", number);
  append_motivo_text(out, motivo, record_id);
  out += kLineEnd;
}

void append_record_lines(Text& out, const RecordOutcome& outcome) {
  // This test comes first because a refused record's texts are its 001, which must not be cut up
  // as warnings.
  if (!outcome.written()) {
    append_motivo_line(out, outcome.number, outcome.motivo, outcome.texts);
    return;
  }
  if (!outcome.file_converted) return;
  for_each_avviso(outcome.texts, [&](std::string_view text) { append_note_line(out, "AVVISO", outcome.number, text); });
}

void append_avviso_texts(Text& out, bool utf8, const UnshownCharacters& unshown) {
  if (!utf8) out += "la scheda contiene byte che non sono UTF-8: controllare le lettere accentate\n";
  if (!unshown.empty()) {
    out += "caratteri che il catalogo non puo' mostrare, da correggere a mano:";
    for (size_t k = 0; k < unshown.size(); ++k) {
      const std::string_view character = unshown[k];
      out += ' ';
      // A C1 control character (U+0080 to U+009F) shows as nothing: it is named by its code.
      if (character.size() == 2 && character[0] == '\xC2' && static_cast<unsigned char>(character[1]) < 0xA0) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        // In UTF-8, U+0080 to U+00BF are the byte C2 and then a byte equal to the code, so the
        // second byte alone gives both digits: C2 85 is written U+0085.
        const auto code = static_cast<unsigned char>(character[1]);
        out.append("U+00").append(1, kHex[code >> 4]).append(1, kHex[code & 0x0F]);
      } else {
        out.append(character);
      }
    }
    if (unshown.more()) out += " ...";
    // for_each_avviso steps past this "\n" to the next text; without it, its search would start
    // over from the first text and not end.
    out += '\n';
  }
}

// The counts are written as they stand at the call: what a later REPORT takes off TOTMARC does not
// show in a block already built.
Text totals_block(long long TOTREC, long long TOTMARC, long long files_with_errors,
                  long long records_with_warnings) {
  Text block = kLineEnd +
               Text(63, '_') + kLineEnd +
               kLineEnd +
               "TOTALE FILE ELABORATI  = " + in_decimal(TOTREC) + kLineEnd +
               "TOTALE RECORD DA IMPORTARE = " + in_decimal(TOTMARC) + kLineEnd;
  if (files_with_errors > 0) block += "TOTALE FILE CON ERRORI = " + in_decimal(files_with_errors) + kLineEnd;
  if (records_with_warnings > 0) {
    block += "TOTALE RECORD CON AVVISI = " + in_decimal(records_with_warnings) + kLineEnd;
  }
  return block;
}

Text missing_folder_notice(const Text& CR) {
  return "Manca la cartella UNIMARC" + CR + "Creare la cartella e inserirvi i dati da elaborare";
}

}  // namespace convela
