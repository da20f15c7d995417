#include "record/added_fields.h"

#include "record/exchange_bytes.h"

namespace convela {

void compose_added_fields(const Text& BIB, const ShelfMarkParts& parts, RecordVariables& rec) {
  const Text s = shelf_mark_text(parts);
  const auto accession = static_cast<size_t>(entry_count(rec));
  const size_t shelf_mark = accession + 1;
  // The subfield markers are written directly in the caret notation of the catalogue.
  rec.ISISTAG[accession] = "021";
  rec.ISISDATI[accession] = "^b" + BIB + "^n^c" + s + "^mA^p" + kFieldTerminator;
  rec.ISISTAG[shelf_mark] = "022";
  rec.ISISDATI[shelf_mark] = s + kFieldTerminator;
}

}  // namespace convela
