// Structural checks of written output records, shared by the tests and the fuzz target.
#pragma once

#include <string>
#include <vector>

namespace convela::testing {

inline long long digits_value(const std::string& s, size_t at, size_t width, bool& ok) {
  long long v = 0;
  if (at + width > s.size()) {
    ok = false;
    return 0;
  }
  for (size_t i = at; i < at + width; ++i) {
    if (s[i] < '0' || s[i] > '9') ok = false;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// Empty when `record` is one well-formed output record: the leader's length and base address agree
// with the bytes, every directory entry points at a field ending with 1E inside the data, no 1E or
// 1D stands inside field data, and the record ends with 1D. Otherwise what is wrong.
inline std::string iso2709_problem(const std::string& record) {
  bool ok = true;
  if (record.size() < 26) return "shorter than a leader";
  const long long length = digits_value(record, 0, 5, ok);
  const long long base = digits_value(record, 12, 5, ok);
  if (!ok) return "leader numbers are not digits";
  if (length != static_cast<long long>(record.size())) return "leader length differs from bytes";
  if (record.substr(20, 4) != "4500") return "entry map is not 4500";
  if (base < 25 || (base - 25) % 12 != 0 || base > length) return "bad base address";
  if (record[static_cast<size_t>(base) - 1] != '\x1E') return "no directory terminator";
  if (record.back() != '\x1D') return "no record terminator";
  long long expected_start = 0;
  for (long long at = 24; at < base - 1; at += 12) {
    const long long field_length = digits_value(record, static_cast<size_t>(at) + 3, 4, ok);
    const long long start = digits_value(record, static_cast<size_t>(at) + 7, 5, ok);
    if (!ok) return "directory numbers are not digits";
    if (start != expected_start) return "fields do not follow one another";
    if (field_length < 1) return "empty field";
    const long long end = base + start + field_length;  // one past the field
    if (end > length - 1) return "field runs past the data";
    const std::string field = record.substr(static_cast<size_t>(base + start),
                                            static_cast<size_t>(field_length));
    if (field.back() != '\x1E') return "field does not end with 1E";
    if (field.find_first_of(std::string("\x1E\x1D", 2)) != field.size() - 1)
      return "terminator inside field data";
    expected_start += field_length;
  }
  if (base + expected_start + 1 != length) return "data area length differs";
  return "";
}

// Splits the bytes written to "000.MRC" into records by their leader lengths.
inline std::vector<std::string> split_records(const std::string& bytes, std::string& problem) {
  std::vector<std::string> records;
  size_t at = 0;
  while (at < bytes.size()) {
    bool ok = true;
    const long long length = digits_value(bytes, at, 5, ok);
    if (!ok || length < 26 || at + static_cast<size_t>(length) > bytes.size()) {
      problem = "cannot split records at byte " + std::to_string(at);
      return records;
    }
    records.push_back(bytes.substr(at, static_cast<size_t>(length)));
    at += static_cast<size_t>(length);
  }
  return records;
}

// Undoes the 80-byte lines of "000.ISO": every line but a record's last holds exactly 80 bytes.
inline std::string join_iso_lines(const std::string& bytes, std::string& problem) {
  std::string joined;
  size_t at = 0;
  size_t record_left = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      problem = "line without CR LF";
      return joined;
    }
    const std::string line = bytes.substr(at, end - at);
    if (record_left == 0) {
      bool ok = true;
      record_left = static_cast<size_t>(digits_value(line, 0, 5, ok));
      if (!ok || record_left == 0) {
        problem = "record does not start a line";
        return joined;
      }
    }
    const size_t expected = record_left < 80 ? record_left : 80;
    if (line.size() != expected) {
      problem = "line of " + std::to_string(line.size()) + " bytes, expected " +
                std::to_string(expected);
      return joined;
    }
    record_left -= line.size();
    joined += line;
    at = end + 2;
  }
  if (record_left != 0) problem = "last record cut short";
  return joined;
}

}  // namespace convela::testing
