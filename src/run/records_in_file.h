#pragma once

#include <cstddef>
#include <string_view>

namespace convela {

// A catalogue's export may hold several records in one file. When the file, read from its start,
// is an unbroken sequence of at least two records (each record's stated length, five digits in
// leader bytes 1 to 5, ends exactly on a record terminator 1D; the next starts right after it, or
// after one CR LF or one LF; blanks may follow the last), gives each record without its line end. Every other file is one
// record: gives the whole file. The records are views of the file, found as they are walked.
class RecordsInFile {
 public:
  explicit RecordsInFile(std::string_view file);

  // How many records the file holds: 1, or the records of an export of several.
  std::size_t size() const { return count_; }

  class iterator {
   public:
    std::string_view operator*() const;
    iterator& operator++();
    bool operator!=(const iterator& other) const { return index_ != other.index_; }

   private:
    friend class RecordsInFile;
    iterator(const RecordsInFile& records, std::size_t index) : records_(&records), index_(index) {}
    const RecordsInFile* records_;
    std::size_t index_;   // which record, from 0
    std::size_t at_ = 0;  // where it starts in the file
  };

  iterator begin() const { return iterator(*this, 0); }
  iterator end() const { return iterator(*this, count_); }

 private:
  std::string_view file_;
  std::size_t count_ = 1;
};

inline RecordsInFile records_in_file(std::string_view file) { return RecordsInFile(file); }

}  // namespace convela
