#include "record/added_fields.h"

#include "record/exchange_bytes.h"

namespace convela {

void compose_added_fields(const Text& BIB, RecordVariables& rec, ElementSink& sink) {
  Text& s = rec.shelf_mark;
  shelf_mark_text(rec.parts, s);
  // The subfield markers are written directly in the caret notation of the catalogue.
  rec.built.assign("^b").append(BIB).append("^n^c").append(s).append("^mA^p").append(kFieldTerminator);
  sink.put("021", rec.built);
  rec.built.assign(s).append(kFieldTerminator);
  sink.put("022", rec.built);
}

}  // namespace convela
