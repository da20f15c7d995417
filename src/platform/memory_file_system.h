// The file system that tests drive: files kept in memory, the listing order set by the test, and
// a log of every operation in order. Operations can be made to fail on demand.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace convela {

class MemoryFileSystem : public FileSystem {
 public:
  // Adds an ordinary file (or a FIFO, socket... with `special`) at the end of its folder's listing.
  void add_file(const std::string& folder, const std::string& name, const std::string& bytes,
                bool special = false);
  void add_folder(const std::string& folder, const std::string& name);
  void add_top_file(const std::string& path, const std::string& bytes);
  // Makes the listing give another size than the file's bytes (a file grown or shrunk since).
  void set_listed_size(const std::string& path, std::uint64_t size) { listed_sizes_[path] = size; }

  bool exists(const std::string& path) const { return files_.count(path) != 0; }
  const std::string& bytes(const std::string& path) const { return files_.at(path).bytes; }
  const std::vector<std::string>& log() const { return log_; }
  // How many bytes all reads together have given.
  std::uint64_t bytes_read() const { return bytes_read_; }
  std::vector<std::string> open_handles() const;

  // Makes every later operation of this kind on `path` fail.
  void fail_create(const std::string& path) { failing_creates_.insert(path); }
  void fail_open(const std::string& path) { failing_opens_.insert(path); }
  void fail_rename(const std::string& path) { failing_renames_.insert(path); }

  std::vector<FolderEntry> list(const std::string& folder) override;
  std::string path_in(const std::string& folder, const std::string& name) const override;
  FileStatus remove(const std::string& path) override;
  FileHandle create(const std::string& path) override;
  FileStatus append(FileHandle file, const std::string& bytes) override;
  FileHandle open_for_reading(const std::string& path) override;
  std::size_t read(FileHandle file, char* into, std::size_t n) override;
  void close(FileHandle file) override;
  FileStatus rename(const std::string& from, const std::string& to) override;

 private:
  void listed(const std::string& path);  // adds the file's name to its folder's listing

  struct File {
    std::string bytes;
    bool is_folder = false;
    bool special = false;
  };
  struct Open {
    std::string path;
    std::size_t position = 0;
    bool writable = false;
  };

  std::map<std::string, File> files_;
  std::map<std::string, std::vector<std::string>> listing_;  // folder -> names, in listing order
  std::map<FileHandle, Open> open_;
  std::map<std::string, std::uint64_t> listed_sizes_;
  FileHandle next_handle_ = 3;
  std::uint64_t bytes_read_ = 0;
  std::vector<std::string> log_;
  std::set<std::string> failing_creates_, failing_opens_, failing_renames_;
};

}  // namespace convela
