#include "record/leader_directory.h"

#include "record/exchange_bytes.h"
#include "record/export_form.h"
#include "text/numeric.h"
#include "text/slice.h"

namespace convela {

long long entry_count(const RecordVariables& rec) { return cut_toward_zero(rec.NINDIR); }

bool read_leader_and_directory(const RunVariables& run, RecordVariables& rec) {
  const double base_address = numeric_value(bytes_from_to(run.MV, 13, 17));
  if (base_address < kLeaderLength + 1) return false;

  rec.INDBASE = base_address - 1;
  // The 24 leader bytes and the directory terminator leave 12 bytes per entry.
  rec.NINDIR = (rec.INDBASE - kLeaderLength) / kDirectoryEntryLength;
  rec.INDBASE = rec.INDBASE + 1;

  const long long n = entry_count(rec);
  rec.SKIND.assign(static_cast<size_t>(n) + 1, Text());
  rec.ISISTAG.assign(static_cast<size_t>(cut_toward_zero(rec.NINDIR + 2)) + 1, MaybeText());
  rec.ISISDATI.assign(rec.ISISTAG.size(), MaybeText());

  rec.X = 13;
  for (rec.IN = 1; rec.IN <= rec.NINDIR; ++rec.IN) {
    rec.X = rec.X + kDirectoryEntryLength;
    rec.SKIND[static_cast<size_t>(rec.IN)] = slice(run.MV, rec.X, kDirectoryEntryLength);
  }
  return true;
}

void take_directory_entry(RecordVariables& rec) {
  const Text& entry = rec.SKIND[static_cast<size_t>(rec.IN)];
  rec.TAG = bytes_from_to(entry, 1, 3);
  rec.LUNG = numeric_value(bytes_from_to(entry, 4, 7));
  rec.IND = numeric_value(bytes_from_to(entry, 8, 12)) + 1;
}

Text current_field_text(const RunVariables& run, const RecordVariables& rec) {
  return in_classic_form(
      slice(run.MV, cut_toward_zero(rec.INDBASE + rec.IND), cut_toward_zero(rec.LUNG)));
}

}  // namespace convela
