#include "run/records_in_file.h"

#include "record/exchange_bytes.h"

namespace convela {

namespace {

// The record length stated in the five bytes from `at`, when all five are digits; 0 otherwise.
size_t stated_length(std::string_view bytes, size_t at) {
  if (bytes.size() - at < 5) return 0;
  size_t length = 0;
  for (size_t i = at; i < at + 5; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return 0;
    length = length * 10 + static_cast<size_t>(bytes[i] - '0');
  }
  return length;
}

size_t line_end_at(std::string_view bytes, size_t at) {
  if (bytes.substr(at, 2) == "\r\n") return 2;
  if (bytes.substr(at, 1) == "\n") return 1;
  return 0;
}

}  // namespace

std::vector<std::string_view> records_in_file(const Text& file) {
  const std::string_view bytes(file);
  std::vector<std::string_view> records;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t length = stated_length(bytes, at);
    if (length == 0 || length > bytes.size() - at ||
        bytes[at + length - 1] != kRecordTerminator[0]) {
      return {bytes};
    }
    records.push_back(bytes.substr(at, length));
    at += length;
    at += line_end_at(bytes, at);
  }
  if (records.size() < 2) return {bytes};
  return records;
}

}  // namespace convela
