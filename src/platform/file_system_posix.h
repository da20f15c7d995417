#pragma once

#include "platform/file_system.h"

namespace convela {

class PosixFileSystem : public FileSystem {
 public:
  std::vector<FolderEntry> list(const std::string& folder) override;
  std::string path_in(const std::string& folder, const std::string& name) const override;
  FileStatus remove(const std::string& path) override;
  FileHandle create(const std::string& path) override;
  FileStatus append(FileHandle file, const std::string& bytes) override;
  FileHandle open_for_reading(const std::string& path) override;
  std::size_t read(FileHandle file, char* into, std::size_t n) override;
  void close(FileHandle file) override;
  FileStatus rename(const std::string& from, const std::string& to) override;
};

}  // namespace convela
