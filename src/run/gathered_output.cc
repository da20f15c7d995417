#include "run/gathered_output.h"

#include <algorithm>

#include "run/report.h"

namespace convela {

GatheredOutput::GatheredOutput(std::unique_ptr<WritableFile> records,
                               std::unique_ptr<WritableFile> report)
    : records_file_(std::move(records)), report_file_(std::move(report)) {}

void GatheredOutput::file_done(long long number, const Text& shown_path, bool converted) {
  files_done_.push_back(FileDone{number, shown_path, converted, record_ends_.size()});
}

size_t GatheredOutput::append_whole(WritableFile* file, std::uint64_t& size, const Text& bytes,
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

  Text lines;
  std::vector<size_t> line_ends;
  for (const FileDone& file : files_done_) {
    lines += file_line(file.number, file.shown_path, file.converted && file.records_end <= on_disk);
    line_ends.push_back(lines.size());
  }
  append_whole(report_file_.get(), report_size_, lines, line_ends);

  records_.clear();
  record_ends_.clear();
  files_done_.clear();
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
