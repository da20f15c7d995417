#include "run/gathered_output.h"

#include <algorithm>

#include "run/report.h"

namespace convela {

GatheredOutput::GatheredOutput(std::unique_ptr<WritableFile> records,
                               std::unique_ptr<WritableFile> report)
    : records_file_(std::move(records)), report_file_(std::move(report)) {
  // Room for what is gathered before a write and the records of the file that passes the mark,
  // so that the text is not doubled when it does.
  records_.reserve(kFullAt + kFullAt / 16);
}

void GatheredOutput::record_written(long long number, std::string_view avvisi) {
  record_ends_.push_back(records_.size());
  avvisi_ += avvisi;
  notes_.push_back(RecordNote{number, Motivo{}, record_ends_.size(), avvisi_.size()});
}

void GatheredOutput::record_refused(long long number, const Motivo& motivo) {
  notes_.push_back(RecordNote{number, motivo, record_ends_.size(), avvisi_.size()});
}

void GatheredOutput::file_done(long long number, std::string_view shown_path) {
  shown_paths_ += shown_path;
  files_done_.push_back(FileDone{number, shown_paths_.size(), notes_.size()});
}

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
  const size_t whole = static_cast<size_t>(
      std::upper_bound(piece_ends.begin(), piece_ends.end(), reached) - piece_ends.begin());
  const size_t kept = whole == 0 ? 0 : piece_ends[whole - 1];
  file->cut_back(size + kept);
  size += kept;
  return whole;
}

long long GatheredOutput::write_gathered() {
  const size_t on_disk = append_whole(records_file_.get(), records_size_, records_, record_ends_);
  const long long refused = static_cast<long long>(record_ends_.size() - on_disk);

  // A file's line, and the notes under it, are one piece: none of them is written without the rest.
  lines_.clear();
  line_ends_.clear();
  size_t path_start = 0;
  size_t first_note = 0;
  size_t avvisi_start = 0;
  for (const FileDone& file : files_done_) {
    const std::string_view shown_path =
        std::string_view(shown_paths_).substr(path_start, file.path_end - path_start);
    path_start = file.path_end;
    bool converted = file.notes_end > first_note;
    for (size_t n = first_note; n < file.notes_end; ++n) {
      converted = converted && notes_[n].motivo.why == Refusal::None && notes_[n].records_end <= on_disk;
    }
    append_file_line(lines_, file.number, shown_path, converted);
    files_with_errors_ += converted ? 0 : 1;
    for (size_t n = first_note; n < file.notes_end; ++n) {
      const RecordNote& note = notes_[n];
      const std::string_view avvisi =
          std::string_view(avvisi_).substr(avvisi_start, note.avvisi_end - avvisi_start);
      avvisi_start = note.avvisi_end;
      if (converted) {
        lines_ += avvisi;
        records_with_warnings_ += avvisi.empty() ? 0 : 1;
      } else if (note.motivo.why != Refusal::None) {
        append_motivo_line(lines_, note.number, note.motivo);
      } else if (note.records_end > on_disk) {
        append_motivo_line(lines_, note.number, Motivo{Refusal::DiskRefused});
      }
    }
    first_note = file.notes_end;
    line_ends_.push_back(lines_.size());
  }
  append_whole(report_file_.get(), report_size_, lines_, line_ends_);

  // The notes of a file still being converted (a long export) wait for its line: its records
  // written now are on the disk, or refused by it.
  for (size_t n = first_note; n < notes_.size(); ++n) {
    RecordNote& note = notes_[n];
    if (note.motivo.why == Refusal::None && note.records_end > on_disk) {
      note.motivo = Motivo{Refusal::DiskRefused};
    }
    note.records_end = 0;
    note.avvisi_end -= avvisi_start;
  }
  notes_.erase(notes_.begin(), notes_.begin() + static_cast<long>(first_note));
  avvisi_.erase(0, avvisi_start);
  records_.clear();
  record_ends_.clear();
  files_done_.clear();
  shown_paths_.clear();
  return refused;
}

long long GatheredOutput::write_report_text(const Text& text) {
  const long long refused = write_gathered();
  append_whole(report_file_.get(), report_size_, text, {text.size()});
  return refused;
}

void GatheredOutput::close_records() { records_file_.reset(); }

void GatheredOutput::close() {
  records_file_.reset();
  report_file_.reset();
}

}  // namespace convela
