#include "record/added_fields.h"

#include "record/exchange_bytes.h"
#include "record/shelf_mark.h"

namespace convela {

void compose_added_fields(const RunVariables& run, RecordVariables& rec) {
  const Text s = shelf_mark_text(run);
  const auto accession = static_cast<size_t>(cut_toward_zero(rec.NINDIR + 1));
  const auto shelf_mark = static_cast<size_t>(cut_toward_zero(rec.NINDIR + 2));
  // The subfield markers are written directly in the caret notation of the catalogue.
  rec.ISISTAG[accession] = "021";
  rec.ISISDATI[accession] = "^b" + run.BIB + "^n^c" + s + "^mA^p" + kFieldTerminator;
  rec.ISISTAG[shelf_mark] = "022";
  rec.ISISDATI[shelf_mark] = s + kFieldTerminator;
}

}  // namespace convela
