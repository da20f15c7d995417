/*
 * Text waits in flat buffers beside lists of end offsets, so that a piece is found by its own end
 * and the end of the one before. Records are told first, then their file, and a gathered write
 * settles the records on disk before it composes any report line or row, since those depend on how
 * many records were kept. Offsets count from the start of the buffers, so emptying a buffer goes
 * with resetting or shifting the offsets into it.
 */
#include "run/gathered_output.h"

#include <algorithm>

#include "run/report.h"
#include "run/run_list.h"

namespace convela {

namespace {

const Text kInFolder = "UNIMARC\\";

}  // namespace

GatheredOutput::GatheredOutput(std::unique_ptr<WritableFile> records,
                               std::unique_ptr<WritableFile> report,
                               std::unique_ptr<WritableFile> list)
    : records_file_(std::move(records)), report_file_(std::move(report)), list_file_(std::move(list)) {
  // Room for what is gathered before a write and the records of the file that passes the mark,
  // so that the text is not doubled when it does.
  records_.reserve(kFullAt + kFullAt / 16);
  // The run list starts with its first row, whatever the run finds.
  const std::string_view head = run_list_head();
  append_whole(list_file_.get(), list_size_, head, {head.size()});
}

void GatheredOutput::record_done(const RecordTold& told) {
  // The record's bytes are already in records_, and its end is noted before the note is made, so
  // that the note's record count includes the record itself.
  if (told.written()) record_ends_.push_back(records_.size());
  avvisi_ += told.texts;
  if (told.cells != nullptr) append_record_cells(cells_, *told.cells);
  const size_t cells_end = cells_.size();
  // A refused record adds no shelf mark: its two cell ends are then equal and the mark reads as
  // empty.
  if (told.written() && told.cells != nullptr) append_cell(cells_, told.cells->COLLOCAZIONE);
  notes_.push_back(RecordNote{told.number, told.motivo, record_ends_.size(), avvisi_.size(),
                              told.cells != nullptr, cells_end, cells_.size()});
}

void GatheredOutput::file_done(long long number, std::string_view shown_path) {
  shown_paths_ += shown_path;
  files_done_.push_back(FileDone{number, shown_paths_.size(), notes_.size()});
}

// The ends in piece_ends must ascend, and size must be the file's length before the call, as the
// cut is reckoned from it.
size_t GatheredOutput::append_whole(WritableFile* file, std::uint64_t& size, std::string_view bytes,
                                    const std::vector<size_t>& piece_ends) {
  // A file already closed takes nothing more.
  if (file == nullptr || bytes.empty()) return piece_ends.size();
  const size_t reached = file->append(bytes);
  if (reached == bytes.size()) {
    size += bytes.size();
    return piece_ends.size();
  }
  refused_any_ = true;
  // A piece that ends exactly where the write stopped counts as whole. With ends 100, 250 and 400
  // and 300 bytes reached, two pieces are whole, 250 bytes are kept and the file is cut back to
  // size + 250.
  const size_t whole = static_cast<size_t>(
      std::upper_bound(piece_ends.begin(), piece_ends.end(), reached) - piece_ends.begin());
  const size_t kept = whole == 0 ? 0 : piece_ends[whole - 1];
  file->cut_back(size + kept);
  size += kept;
  return whole;
}

void GatheredOutput::compose_file(const FileDone& file, std::string_view shown_path,
                                  size_t first_note, size_t on_disk) {
  // A record's place among those gathered is compared with the number kept on disk; a count of 0,
  // left by an earlier write that settled it, passes whatever on_disk is.
  const auto written = [&](const RecordNote& note) {
    return note.motivo.why == Refusal::None && note.records_end <= on_disk;
  };
  // A file without notes starts as not converted and so gets the error line.
  bool converted = file.notes_end > first_note;
  for (size_t n = first_note; n < file.notes_end; ++n) converted = converted && written(notes_[n]);
  // A file's line, and the notes under it, are one piece: none of them is written without the rest.
  append_file_line(lines_, file.number, shown_path, converted);
  files_with_errors_ += converted ? 0 : 1;
  const std::string_view name =
      shown_path.starts_with(kInFolder) ? shown_path.substr(kInFolder.size()) : shown_path;
  for (size_t n = first_note; n < file.notes_end; ++n) {
    const RecordNote& note = notes_[n];
    const size_t texts_start = n == 0 ? 0 : notes_[n - 1].avvisi_end;
    // Cells start at the previous note's shelf_end, not its cells_end, because the shelf mark lies
    // between the two.
    const size_t cells_start = n == 0 ? 0 : notes_[n - 1].shelf_end;
    RecordOutcome outcome;
    outcome.file = file.number;
    outcome.number = note.number;
    // A record the conversion wrote and the disk did not take is refused by the disk.
    outcome.motivo = written(note) || note.motivo.why != Refusal::None ? note.motivo : Motivo{Refusal::DiskRefused};
    outcome.texts = std::string_view(avvisi_).substr(texts_start, note.avvisi_end - texts_start);
    outcome.has_record = note.has_record;
    outcome.cells = std::string_view(cells_).substr(cells_start, note.cells_end - cells_start);
    outcome.shelf_mark = std::string_view(cells_).substr(note.cells_end, note.shelf_end - note.cells_end);
    outcome.file_converted = converted;
    append_record_lines(lines_, outcome);
    if (converted && outcome.written() && !outcome.texts.empty()) ++records_with_warnings_;
    append_record_row(rows_, outcome, name, cell_);
    row_ends_.push_back(rows_.size());
  }
  line_ends_.push_back(lines_.size());
}

void GatheredOutput::keep_notes_of_unfinished_file(size_t first_note, size_t on_disk) {
  // Both starts are read before the notes ahead of first_note are erased, and the texts are cut by
  // the same amounts: with a start of 40, an end of 65 becomes 25.
  const size_t avvisi_start = first_note == 0 ? 0 : notes_[first_note - 1].avvisi_end;
  const size_t cells_start = first_note == 0 ? 0 : notes_[first_note - 1].shelf_end;
  for (size_t n = first_note; n < notes_.size(); ++n) {
    RecordNote& note = notes_[n];
    // Its records written now are on the disk, or refused by it.
    if (note.motivo.why == Refusal::None && note.records_end > on_disk) {
      note.motivo = Motivo{Refusal::DiskRefused};
    }
    // The record ends are about to be cleared, so the old count would be compared with the next
    // write's records; a refusal is already kept in motivo.
    note.records_end = 0;
    note.avvisi_end -= avvisi_start;
    note.cells_end -= cells_start;
    note.shelf_end -= cells_start;
  }
  notes_.erase(notes_.begin(), notes_.begin() + static_cast<long>(first_note));
  avvisi_.erase(0, avvisi_start);
  cells_.erase(0, cells_start);
}

long long GatheredOutput::write_gathered() {
  const size_t on_disk = append_whole(records_file_.get(), records_size_, records_, record_ends_);
  const long long refused = static_cast<long long>(record_ends_.size() - on_disk);

  lines_.clear();
  line_ends_.clear();
  rows_.clear();
  row_ends_.clear();
  size_t path_start = 0;
  size_t first_note = 0;
  for (const FileDone& file : files_done_) {
    // This is a view into shown_paths_, which must stay unchanged until the loop is over.
    const std::string_view shown_path =
        std::string_view(shown_paths_).substr(path_start, file.path_end - path_start);
    path_start = file.path_end;
    compose_file(file, shown_path, first_note, on_disk);
    first_note = file.notes_end;
  }
  append_whole(report_file_.get(), report_size_, lines_, line_ends_);
  append_whole(list_file_.get(), list_size_, rows_, row_ends_);

  // This needs the on_disk count of this write and first_note just past the last finished file;
  // when no file is under way it empties the notes and their texts.
  keep_notes_of_unfinished_file(first_note, on_disk);
  records_.clear();
  record_ends_.clear();
  files_done_.clear();
  shown_paths_.clear();
  return refused;
}

long long GatheredOutput::write_report_text(const Text& text) {
  const long long refused = write_gathered();
  // The text is one piece, so a short write cuts all of it away.
  append_whole(report_file_.get(), report_size_, text, {text.size()});
  return refused;
}

long long GatheredOutput::write_list_rows(const Text& rows) {
  const long long refused = write_gathered();
  std::vector<size_t> ends;
  // Each end lies just past a line feed, so rows of 10 and 12 bytes give 10 and 22, and a short
  // write keeps the rows that fit whole.
  for (size_t end = rows.find('\n'); end != Text::npos; end = rows.find('\n', end + 1)) ends.push_back(end + 1);
  append_whole(list_file_.get(), list_size_, rows, ends);
  return refused;
}

void GatheredOutput::close_records() { records_file_.reset(); }

void GatheredOutput::close() {
  records_file_.reset();
  report_file_.reset();
  list_file_.reset();
}

}  // namespace convela
