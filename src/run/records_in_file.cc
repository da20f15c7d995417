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

// Where the record that starts at `at` ends, its line end included; 0 when no whole record with
// a sound stated length starts there.
size_t after_record(std::string_view bytes, size_t at) {
  const size_t length = stated_length(bytes, at);
  if (length == 0 || length > bytes.size() - at || bytes[at + length - 1] != kRecordTerminator[0]) {
    return 0;
  }
  return at + length + line_end_at(bytes, at + length);
}

}  // namespace

RecordsInFile::RecordsInFile(std::string_view file) : file_(file) {
  size_t records = 0;
  for (size_t at = 0; at < file.size(); ++records) {
    // Blanks after the last record end the export, as they end a file of one record.
    if (records > 0 && file.find_first_not_of(' ', at) == std::string_view::npos) break;
    at = after_record(file, at);
    if (at == 0) return;  // one record: the whole file
  }
  if (records >= 2) count_ = records;
}

std::string_view RecordsInFile::iterator::operator*() const {
  const std::string_view file = records_->file_;
  if (records_->count_ == 1) return file;
  return file.substr(at_, stated_length(file, at_));
}

RecordsInFile::iterator& RecordsInFile::iterator::operator++() {
  if (records_->count_ > 1) at_ = after_record(records_->file_, at_);
  ++index_;
  return *this;
}

}  // namespace convela
