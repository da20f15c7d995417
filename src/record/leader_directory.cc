#include "record/leader_directory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "record/exchange_bytes.h"
#include "record/export_form.h"
#include "text/numeric.h"
#include "text/slice.h"

namespace convela {

bool read_leader_and_directory(std::string_view record, RecordVariables& rec) {
  const double base_address = numeric_value_of_five(record, 12);  // bytes 13 to 17
  if (base_address < kLeaderLength + 1) return false;

  // The 24 leader bytes and the directory terminator leave 12 bytes per entry.
  rec.INDBASE = base_address;
  // Every sound record's: five digits.
  rec.whole_base = base_address <= 99999 &&
                           base_address == static_cast<double>(static_cast<std::size_t>(base_address))
                       ? static_cast<std::size_t>(base_address)
                       : 0;
  rec.NINDIR = (base_address - 1 - kLeaderLength) / kDirectoryEntryLength;
  rec.NNSOG = 0;

  const auto n = static_cast<size_t>(entry_count(rec));
  rec.SKIND.resize(n);
  rec.tag_numbers.resize(n);
  // Entry k (from 0) stands at bytes 25 + 12k to 36 + 12k; the whole entries before the record's
  // end are cut out directly, the rest by the slice rule.
  const size_t whole = record.size() > 24 ? std::min<size_t>(n, (record.size() - 24) / kDirectoryEntryLength) : 0;
  RecordVariables::NotedEntries& noted = rec.noted;
  noted = {n, n, n, n, n};
  for (size_t k = 0; k < n; ++k) {
    const size_t at = 24 + k * kDirectoryEntryLength;
    int number;
    if (k < whole) {
      const char* const entry = record.data() + at;
      rec.SKIND[k] = std::string_view(entry, kDirectoryEntryLength);
      const auto digit = [entry](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(entry[i]) - '0'); };
      number = digit(0) < 10 && digit(1) < 10 && digit(2) < 10
                   ? static_cast<int>(digit(0) * 100 + digit(1) * 10 + digit(2))
                   : -1;
    } else {
      rec.SKIND[k] = slice_view(record, static_cast<long long>(at + 1), kDirectoryEntryLength);
      number = tag_number(rec.SKIND[k].substr(0, 3));
    }
    rec.tag_numbers[k] = static_cast<short>(number);
    switch (number) {
      case 1:
        if (noted.first_001 == n) noted.first_001 = k;
        break;
      case 10:
        if (noted.first_010 == n) noted.first_010 = k;
        break;
      case 200:
        if (noted.first_200 == n) noted.first_200 = k;
        noted.last_200 = k;
        break;
      case 245:
        if (noted.first_245 == n) noted.first_245 = k;
        break;
      default:
        break;
    }
  }
  return true;
}

namespace {

// A whole entry of nine digits after its tag, as every sound record has: its length and start,
// read at once (the first eight digits checked together: each byte's high half 3, and still 3
// with 6 added). False for any other entry, which the numeric rule reads.
bool nine_digits(std::string_view entry, unsigned& length, unsigned& start) {
  if (entry.size() != kDirectoryEntryLength) return false;
  std::uint64_t eight = 0;
  std::memcpy(&eight, entry.data() + 3, sizeof eight);
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kThrees = 0x3030303030303030;
  constexpr std::uint64_t kSixes = 0x0606060606060606;
  const auto* const d = reinterpret_cast<const unsigned char*>(entry.data()) + 3;
  if ((eight & kHighHalves) != kThrees || ((eight + kSixes) & kHighHalves) != kThrees || d[8] < '0' ||
      d[8] > '9') {
    return false;
  }
  const auto digit = [d](size_t i) { return static_cast<unsigned>(d[i] - '0'); };
  length = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
  start = digit(4) * 10000 + digit(5) * 1000 + digit(6) * 100 + digit(7) * 10 + digit(8);
  return true;
}

}  // namespace

DirectoryEntry take_directory_entry(std::string_view entry) {
  unsigned length = 0, start = 0;
  if (nine_digits(entry, length, start)) {
    return DirectoryEntry{entry.substr(0, 3), static_cast<double>(length), static_cast<double>(start) + 1};
  }
  return DirectoryEntry{slice_view(entry, 1, 3), numeric_value(slice_view(entry, 4, 4)),
                        numeric_value(slice_view(entry, 8, 5)) + 1};
}

std::string_view entry_text(std::string_view record, const RecordVariables& rec, std::size_t k) {
  unsigned length = 0, start = 0;
  if (rec.whole_base != 0 && nine_digits(rec.SKIND[k], length, start)) {
    // A whole base address and a whole entry: the numeric rule's numbers are these integers.
    const std::size_t from = rec.whole_base + start;
    if (length == 0 || from >= record.size()) return {};
    return record.substr(from, length);
  }
  const DirectoryEntry e = take_directory_entry(rec.SKIND[k]);
  return slice_view(record, cut_toward_zero(rec.INDBASE + e.IND), cut_toward_zero(e.LUNG));
}

bool is_marc21(const RecordVariables& rec) {
  return !has_field(rec, "200") && has_field(rec, "245");
}

std::size_t entry_with_tag(const RecordVariables& rec, std::string_view tag, bool last) {
  std::size_t found = rec.SKIND.size();
  const int number = tag_number(tag);
  // The tags noted with the directory.
  const RecordVariables::NotedEntries& noted = rec.noted;
  switch (number) {
    case 1:
      if (!last) return noted.first_001;
      break;
    case 10:
      if (!last) return noted.first_010;
      break;
    case 200:
      return last ? noted.last_200 : noted.first_200;
    case 245:
      if (!last) return noted.first_245;
      break;
    default:
      break;
  }
  for (std::size_t k = 0; k < rec.SKIND.size(); ++k) {
    // A tag of three digits is found by its number, read with the directory.
    if (number >= 0 ? rec.tag_numbers[k] != number : rec.SKIND[k].substr(0, 3) != tag) continue;
    found = k;
    if (!last) break;
  }
  return found;
}

bool has_field(const RecordVariables& rec, std::string_view tag) {
  return entry_with_tag(rec, tag) < rec.SKIND.size();
}

std::string_view stored_entry(std::string_view record, const RecordVariables& rec, std::size_t k) {
  std::string_view field = entry_text(record, rec, k);
  if (!field.empty() && field.back() == kFieldTerminator[0]) field.remove_suffix(1);
  return field;
}

std::string_view stored_field(std::string_view record, const RecordVariables& rec,
                              std::string_view tag) {
  const std::size_t k = entry_with_tag(rec, tag);
  return k < rec.SKIND.size() ? stored_entry(record, rec, k) : std::string_view();
}

std::string_view field_text(std::string_view record, const RecordVariables& rec, std::size_t k,
                            Text& buffer) {
  const std::string_view stored = entry_text(record, rec, k);
  // Inside the record, or empty: where it stands tells whether it holds a character to change.
  if (stored.empty()) return stored;
  const auto from = static_cast<std::size_t>(stored.data() - record.data());
  const bool as_stored = from >= rec.classic_to || from + stored.size() <= rec.classic_from;
  return as_stored ? stored : in_classic_form(stored, buffer);
}

}  // namespace convela
