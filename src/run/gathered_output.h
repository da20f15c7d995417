// The output file, the report and the run list, written in gathered writes: whole records, whole
// report lines and whole rows only, the records always before the report lines and rows that
// name them. A record that the disk refuses (a short or failed write) is cut away again, and its
// file's line becomes the error line.
// Each record's outcome (record_outcome.h) is kept here until its file's line is written, then
// rendered by the report (the lines under the file's line) and by the run list (its row); this
// class only keeps the pieces and places them on disk whole.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "record/refusal.h"
#include "record/run_list_cells.h"
#include "run/record_outcome.h"
#include "text/text.h"

namespace convela {

// How the run uses it:
//   GatheredOutput output(std::move(records_file), std::move(report_file), std::move(list_file));
//   AREE(record, settings, rec, output.records());          // appends one whole record
//   output.record_done(told);                                // what became of it
//   output.file_done(I, FL);                                 // once a file's records are told
//   TOTMARC -= output.write_gathered();                      // every 100 ms, and at the end
class GatheredOutput {
 public:
  GatheredOutput(std::unique_ptr<WritableFile> records, std::unique_ptr<WritableFile> report,
                 std::unique_ptr<WritableFile> list);

  // The bytes gathered for the output file: the record conversion appends here, one whole
  // record in its file form at a time, each followed by a call of record_done().
  Text& records() { return records_; }
  // The current file's records, each told once, in order: a written record is the last one
  // appended to records().
  void record_done(const RecordTold& told);
  // The current file is done: its number and its path as the report shows it name it in its
  // report line, written with its records. Its line is the success line when it has records
  // and each was written.
  void file_done(long long number, std::string_view shown_path);
  // Whether enough is gathered to be worth a write whatever the time.
  bool full() const { return records_.size() >= kFullAt; }

  // Writes the gathered records, then the report lines and rows of the files done; the records
  // of a file still being converted are written too, its line waits for its end. Returns how
  // many records the disk refused: they were cut away and their files have the error line.
  long long write_gathered();
  // Writes what is gathered, then `text` to the report at once (header, totals, notice).
  long long write_report_text(const Text& text);
  // Writes what is gathered, then `rows` (whole rows, each ended by CR LF) to the run list.
  long long write_list_rows(const Text& rows);
  // Whether the disk refused any write so far, to any of the files.
  bool refused_any() const { return refused_any_; }
  // Error lines, and records with AVVISO lines, in the report so far.
  long long files_with_errors() const { return files_with_errors_; }
  long long records_with_warnings() const { return records_with_warnings_; }
  // Closes the output file; the report and the run list stay open.
  void close_records();
  // Closes the output file, then the report and the run list.
  void close();

 private:
  static constexpr size_t kFullAt = 1 << 20;

  struct FileDone {
    long long number;
    size_t path_end;   // its shown path ends here in shown_paths_, after the earlier files'
    size_t notes_end;  // notes of this and earlier files: notes_[0 .. notes_end)
  };
  // One record's outcome as kept until its file is done: its texts and cells are in avvisi_ and
  // cells_, up to the ends noted.
  struct RecordNote {
    long long number;   // in a file of several; 0 for a file's only record
    Motivo motivo;      // why it was refused; None when it was written
    size_t records_end; // records written up to it: record_ends_[0 .. records_end)
    size_t avvisi_end;  // its AVVISO texts (a refused record: its 001) end here in avvisi_
    bool has_record;    // a record of it was read: its row has the record's cells
    size_t cells_end;   // its cells BID to TITOLO end here in cells_, its shelf mark at shelf_end
    size_t shelf_end;
  };

  // Appends whole pieces to `file`; a piece that did not reach the disk whole is cut away with
  // all after it. Returns how many pieces are on disk.
  size_t append_whole(WritableFile* file, std::uint64_t& size, std::string_view bytes,
                      const std::vector<size_t>& piece_ends);
  // The report lines of one file done, and its rows, appended to lines_ and rows_.
  void compose_file(const FileDone& file, std::string_view shown_path, size_t first_note,
                    size_t on_disk);
  // The notes of a file still being converted wait for its line: what the disk did with its
  // records written now is settled, and the notes before it are let go.
  void keep_notes_of_unfinished_file(size_t first_note, size_t on_disk);

  std::unique_ptr<WritableFile> records_file_;
  std::unique_ptr<WritableFile> report_file_;
  std::unique_ptr<WritableFile> list_file_;
  std::uint64_t records_size_ = 0;  // bytes in the output file
  std::uint64_t report_size_ = 0;   // bytes in the report
  std::uint64_t list_size_ = 0;     // bytes in the run list
  // What is gathered; the texts and lists are emptied after each write, not given back, so that
  // gathering allocates nothing once they have grown.
  Text records_;
  std::vector<size_t> record_ends_;
  std::vector<FileDone> files_done_;
  std::vector<RecordNote> notes_;
  Text avvisi_;       // the AVVISO texts of the records, one after another
  Text cells_;        // the records' run-list cells, one after another
  Text shown_paths_;  // the shown paths of the files done, one after another
  Text lines_;        // their report lines, as they are written
  std::vector<size_t> line_ends_;
  Text rows_;         // their run-list rows, as they are written
  std::vector<size_t> row_ends_;
  Text cell_;         // a row's NOTE cell, composed before it is written
  bool refused_any_ = false;
  long long files_with_errors_ = 0;
  long long records_with_warnings_ = 0;
};

}  // namespace convela
