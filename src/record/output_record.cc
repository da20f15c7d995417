#include "record/output_record.h"

#include "record/exchange_bytes.h"
#include "record/trasformazioni.h"
#include "text/blank.h"
#include "text/number_text.h"
#include "text/slice.h"

namespace convela {

namespace {

constexpr long long kMaxFieldLength = 9999;     // 4 digits in a directory entry
constexpr long long kMaxPosition = 99999;       // 5 digits: start positions, record length
constexpr long long kLineLength = 80;

// Leader: record length, status "0", implementation codes "0000", indicator length "0", subfield
// identifier length "0", base address, "000", entry map "45" and "00".
Text leader(long long record_length, long long base_address) {
  return as_digits(record_length, 5) + "0" + "0000" + "0" + "0" + as_digits(base_address, 5) +
         "000" + "45" + "00";
}

// A field the importing programs can read: it ends with its terminator and holds no terminator
// before it. A record cut by a lying directory can give one that does not.
bool sound_field(const Text& field) {
  return !field.empty() && field.back() == kFieldTerminator[0] &&
         field.find_first_of(kFieldTerminator + kRecordTerminator) == field.size() - 1;
}

Text tag_in_three(const Text& tag) {
  return tag.size() >= 3 ? tag : Text(3 - tag.size(), '0') + tag;
}

}  // namespace

MaybeText assemble_output_record(RunVariables& run, RecordVariables& rec) {
  rec.INDICE.clear();
  rec.INIZIO = 0;
  rec.RECDATI.clear();
  for (rec.IN = 1; rec.IN <= rec.NINDIR + 2; ++rec.IN) {
    const auto k = static_cast<size_t>(rec.IN);
    if (is_blank(rec.ISISDATI[k])) continue;
    run.MV = *rec.ISISDATI[k];
    TRASFORMAZIONI(run, rec);
    const Text& converted = *rec.ISISDATI[k];
    const auto length = static_cast<long long>(converted.size());
    if (length > kMaxFieldLength || rec.INIZIO > kMaxPosition || !sound_field(converted)) {
      return std::nullopt;
    }
    rec.INDICE += tag_in_three(rec.ISISTAG[k].value_or(Text())) + as_digits(length, 4) +
                  as_digits(rec.INIZIO, 5);
    rec.INIZIO += length;
    rec.RECDATI += converted;
  }
  rec.INDICE += kFieldTerminator;
  rec.RECDATI += kRecordTerminator;
  const auto directory_length = static_cast<long long>(rec.INDICE.size());
  const long long LUNGREC =
      kLeaderLength + directory_length + static_cast<long long>(rec.RECDATI.size());
  if (LUNGREC > kMaxPosition) return std::nullopt;
  const long long INDIRBSE = directory_length + kLeaderLength;
  rec.RECDATI = leader(LUNGREC, INDIRBSE) + rec.INDICE + rec.RECDATI;
  return rec.RECDATI;
}

Text in_lines_of_80(const Text& record, const Text& line_end) {
  Text lines;
  const auto Y = static_cast<long long>(record.size());
  lines.reserve(record.size() + (record.size() / kLineLength + 1) * line_end.size());
  for (long long X = 1; X <= Y; X += kLineLength) {
    lines += slice(record, X, kLineLength);
    lines += line_end;
  }
  return lines;
}

void write_output_record(const RunVariables& run, const Text& record) {
  if (run.ANDOUT == nullptr) return;
  // One write per record, so an interrupted run never leaves half a record in the file.
  if (run.MRCL0 == "0") {
    run.ANDOUT->write(record);
  } else {
    run.ANDOUT->write(in_lines_of_80(record, run.CR));
  }
}

}  // namespace convela
