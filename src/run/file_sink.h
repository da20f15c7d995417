#pragma once

#include "platform/file_system.h"
#include "record/byte_sink.h"

namespace convela {

// The output file as the record conversion writes to it: each write goes to the file at once.
class FileSink : public ByteSink {
 public:
  FileSink(FileSystem& files, FileHandle file)
      : files_(files), file_(file), created_(file != kNoFile) {}
  // A failed write goes unnoticed: the run goes on and the report tells what was converted.
  void write(std::string_view bytes) override { files_.append(file_, std::string(bytes)); }
  bool created() const { return created_; }
  void close() {
    files_.close(file_);
    file_ = kNoFile;
  }

 private:
  FileSystem& files_;
  FileHandle file_;
  bool created_;
};

}  // namespace convela
