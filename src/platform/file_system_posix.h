/*
 * Turns file operations into direct POSIX calls and keeps no state; open descriptors belong to the
 * returned file and lock objects.
 */
#pragma once

#include "platform/file_system.h"

namespace convela {

class PosixFileSystem : public FileSystem {
 public:
  std::vector<FolderEntry> list(const std::string& folder) override;
  std::uint64_t size_of(const std::string& path) override;
  std::string path_in(const std::string& folder, const std::string& name) const override;
  void write_path_in(const std::string& folder, const std::string& name, std::string& path) const override;
  FileStatus remove(const std::string& path) override;
  // Looks with lstat, so a link to a folder counts as removable: unlink takes the link itself.
  bool can_be_removed(const std::string& path) override;
  bool exists(const std::string& path) const override;
  // An old file is unlinked before the second open, so it is gone even if that fails.
  std::unique_ptr<WritableFile> create(const std::string& path) override;
  std::unique_ptr<ReadableFile> open_for_reading(const std::string& path) override;
  FileStatus rename(const std::string& from, const std::string& to) override;
  FileStatus replace(const std::string& from, const std::string& to) override;
  FileStatus make_folder(const std::string& path) override;
  // flock belongs to one open, so a second call meanwhile is busy even within the same process.
  FolderLock lock_folder(const std::string& folder) override;
};

}  // namespace convela
