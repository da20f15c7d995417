// The output file and the report, written in gathered writes: whole records and whole report
// lines only, the records always before the report lines that name them. A record that the disk
// refuses (a short or failed write) is cut away again, and its file's line becomes the error line.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

namespace convela {

class GatheredOutput {
 public:
  GatheredOutput(std::unique_ptr<WritableFile> records, std::unique_ptr<WritableFile> report);

  // The bytes gathered for the output file: the record conversion appends here, one whole
  // record in its file form at a time, each followed by a call of record_appended().
  Text& records() { return records_; }
  void record_appended() { record_ends_.push_back(records_.size()); }
  // The current file is done: its number and its path as the report shows it name it in its
  // report line, written with its records.
  void file_done(long long number, std::string_view shown_path, bool converted);
  // Whether enough is gathered to be worth a write whatever the time.
  bool full() const { return records_.size() >= kFullAt; }

  // Writes the gathered records, then the report lines of the files done. Returns how many
  // records the disk refused: they were cut away and their files have the error line.
  long long write_gathered();
  // Writes what is gathered, then `text` to the report at once (header, totals, notice).
  long long write_report_text(const Text& text);
  // Whether the disk refused any write so far, to either file.
  bool refused_any() const { return refused_any_; }
  // Closes the output file; the report stays open.
  void close_records();
  // Closes the output file, then the report.
  void close();

 private:
  static constexpr size_t kFullAt = 1 << 20;

  struct FileDone {
    long long number;
    size_t path_end;     // its shown path ends here in shown_paths_, after the earlier files'
    bool converted;
    size_t records_end;  // records of this and earlier files: record_ends_[0 .. records_end)
  };

  // Appends whole pieces to `file`; a piece that did not reach the disk whole is cut away with
  // all after it. Returns how many pieces are on disk.
  size_t append_whole(WritableFile* file, std::uint64_t& size, std::string_view bytes,
                      const std::vector<size_t>& piece_ends);

  std::unique_ptr<WritableFile> records_file_;
  std::unique_ptr<WritableFile> report_file_;
  std::uint64_t records_size_ = 0;  // bytes in the output file
  std::uint64_t report_size_ = 0;   // bytes in the report
  // What is gathered; the texts and lists are emptied after each write, not given back, so that
  // gathering allocates nothing once they have grown.
  Text records_;
  std::vector<size_t> record_ends_;
  std::vector<FileDone> files_done_;
  Text shown_paths_;  // the shown paths of the files done, one after another
  Text lines_;        // their report lines, as they are written
  std::vector<size_t> line_ends_;
  bool refused_any_ = false;
};

}  // namespace convela
