#include "record/trasformazioni.h"

#include "record/exchange_bytes.h"
#include "record/letter_table.h"
#include "text/replace.h"

namespace convela {

namespace {

// Common steps, for both targets. Their order matters: the spacing steps act on the marks that the
// first two produce, and the last on the caret that the delimiter step produces.
void common_steps(Text& mv) {
  mv = replace_every(mv, kNonSortingBegin, "<");
  mv = replace_every(mv, kNonSortingEnd, ">");
  mv = replace_every(mv, " <", "<");
  mv = replace_every(mv, "< ", "<");
  mv = replace_every(mv, "> ", " >");
  mv = replace_every(mv, kSubfieldDelimiter, "^");
  mv = replace_every(mv, "^b, ", "^b");
}

void letter_rows(Text& mv, bool isismarc) {
  for (const LetterRow& row : kLetterTable) {
    const int code = isismarc ? row.isismarc : row.cdsisis;
    if (code < 0) continue;
    const Text ZDZA = {static_cast<char>(0xC3), static_cast<char>(row.second_byte)};
    mv = replace_every(mv, ZDZA, Text(1, static_cast<char>(code)));
  }
}

}  // namespace

void TRASFORMAZIONI(RunVariables& run, RecordVariables& rec) {
  common_steps(run.MV);
  const bool isismarc = run.MRCL0 == "0";
  if (isismarc) {
    run.MV = replace_every(run.MV, "[", "||");
    run.MV = replace_every(run.MV, "]", "|");
  }
  letter_rows(run.MV, isismarc);
  rec.ISISDATI[static_cast<size_t>(rec.IN)] = run.MV;
}

}  // namespace convela
