#include "record/leader_directory.h"

#include "record/exchange_bytes.h"
#include "record/export_form.h"
#include "text/numeric.h"
#include "text/slice.h"

namespace convela {

bool read_leader_and_directory(std::string_view record, RecordVariables& rec) {
  const double base_address = numeric_value(slice_view(record, 13, 5));
  if (base_address < kLeaderLength + 1) return false;

  // The 24 leader bytes and the directory terminator leave 12 bytes per entry.
  rec.INDBASE = base_address;
  rec.NINDIR = (base_address - 1 - kLeaderLength) / kDirectoryEntryLength;

  const auto n = static_cast<size_t>(entry_count(rec));
  rec.SKIND.clear();
  rec.SKIND.reserve(n);
  // Entry k (from 0) stands at bytes 25 + 12k to 36 + 12k.
  for (size_t k = 0; k < n; ++k) {
    rec.SKIND.push_back(slice_view(record, static_cast<long long>(25 + k * kDirectoryEntryLength),
                                   kDirectoryEntryLength));
  }
  rec.ISISTAG.assign(n + 2, MaybeText());
  rec.ISISDATI.assign(n + 2, MaybeText());
  return true;
}

DirectoryEntry take_directory_entry(std::string_view entry) {
  return DirectoryEntry{Text(slice_view(entry, 1, 3)), numeric_value(slice_view(entry, 4, 4)),
                        numeric_value(slice_view(entry, 8, 5)) + 1};
}

void field_text(std::string_view record, const RecordVariables& rec, const DirectoryEntry& entry,
                Text& out) {
  in_classic_form(slice_view(record, cut_toward_zero(rec.INDBASE + entry.IND),
                             cut_toward_zero(entry.LUNG)),
                  out);
}

Text field_text(std::string_view record, const RecordVariables& rec, const DirectoryEntry& entry) {
  Text out;
  field_text(record, rec, entry, out);
  return out;
}

}  // namespace convela
