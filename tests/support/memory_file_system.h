// The file system that tests drive: files kept in memory, the listing order set by the test, and
// a log of the operations in order. Operations can be made to fail on demand, and a file can be
// given a disk that refuses writes beyond a size. Files may be opened and read from a second
// thread while the run works on others; the test's own set-up and checks come before or after.
#pragma once

#include <map>
#include <memory>
#include <mutex>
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
  // A folder beside UNIMARC, in the working folder.
  void add_top_folder(const std::string& path);
  // Makes the listing give another size than the file's bytes (a file grown or shrunk since).
  void set_listed_size(const std::string& path, std::uint64_t size) { listed_sizes_[path] = size; }

  // Every read gives at most `bytes` bytes, as a network share may: fewer than asked before the
  // end of the file.
  void give_reads_of_at_most(std::size_t bytes) { read_piece_ = bytes; }
  // The listing gives no sizes of ordinary files, as on POSIX: each is looked up at its turn.
  void leave_sizes_to_look_up() { sizes_looked_up_ = true; }
  // How many files were opened for reading so far; may be asked while another thread reads.
  std::size_t opens() const {
    const auto held = guard();
    return opens_;
  }
  // How many sizes were looked up one by one.
  std::size_t size_look_ups() const { return size_look_ups_; }
  bool exists(const std::string& path) const override {
    const auto held = guard();
    return files_.count(path) != 0;
  }
  // The file's bytes; a test fails loudly (std::out_of_range) when there is no such file.
  const std::string& bytes(const std::string& path) const { return files_.at(path).bytes; }
  const std::vector<std::string>& log() const { return log_; }
  // The paths of the files open now, for reading or writing.
  std::vector<std::string> open_handles() const;
  // How many bytes all reads together have given.
  std::uint64_t bytes_read() const {
    const auto held = guard();
    return bytes_read_;
  }
  // How many appends reached the file at `path`.
  std::size_t appends(const std::string& path) const;

  // Makes every later operation of this kind on `path` fail.
  void fail_remove(const std::string& path) { failing_removes_.insert(path); }
  void fail_create(const std::string& path) { failing_creates_.insert(path); }
  void fail_open(const std::string& path) { failing_opens_.insert(path); }
  void fail_rename(const std::string& path) { failing_renames_.insert(path); }
  // Another run holds the folder's lock for the next `attempts` attempts to take it.
  void hold_folder_lock(int attempts) { lock_busy_for_ = attempts; }
  // The disk holds at most `size` bytes of the file at `path`: an append is cut there.
  void refuse_writes_beyond(const std::string& path, std::uint64_t size) { limits_[path] = size; }

  std::vector<FolderEntry> list(const std::string& folder) override;
  std::uint64_t size_of(const std::string& path) override;
  std::string path_in(const std::string& folder, const std::string& name) const override;
  FileStatus remove(const std::string& path) override;
  bool can_be_removed(const std::string& path) override;
  std::unique_ptr<WritableFile> create(const std::string& path) override;
  std::unique_ptr<ReadableFile> open_for_reading(const std::string& path) override;
  FileStatus rename(const std::string& from, const std::string& to) override;
  FileStatus replace(const std::string& from, const std::string& to) override;
  FileStatus make_folder(const std::string& path) override;
  FolderLock lock_folder(const std::string& folder) override;

 private:
  class OpenFile;
  class Writable;
  class Readable;
  void listed(const std::string& path);  // adds the file's name to its folder's listing
  struct File;
  std::uint64_t listed_size(const std::string& path, const File& file) const;
  // The size of the ordinary file at `path`, counted as a look-up; 0 for anything else.
  std::uint64_t size_of_file(const std::string& path);
  // One operation at a time. A copy of the file system (a test's fresh start) has its own.
  struct Mutex {
    Mutex() = default;
    Mutex(const Mutex&) {}
    Mutex& operator=(const Mutex&) { return *this; }
    mutable std::recursive_mutex held;
  };
  std::unique_lock<std::recursive_mutex> guard() const {
    return std::unique_lock<std::recursive_mutex>(mutex_.held);
  }
  Mutex mutex_;

  struct File {
    std::string bytes;
    bool is_folder = false;
    bool special = false;
    std::size_t appends = 0;
  };

  std::map<std::string, File> files_;
  std::map<std::string, std::vector<std::string>> listing_;  // folder -> names, in listing order
  std::multiset<std::string> open_;
  std::map<std::string, std::uint64_t> listed_sizes_;
  std::map<std::string, std::uint64_t> limits_;
  std::uint64_t bytes_read_ = 0;
  bool sizes_looked_up_ = false;
  std::size_t size_look_ups_ = 0;
  std::size_t opens_ = 0;
  int lock_busy_for_ = 0;
  std::vector<std::string> log_;
  std::size_t read_piece_ = ~std::size_t{0};
  std::set<std::string> failing_removes_, failing_creates_, failing_opens_, failing_renames_;
};

}  // namespace convela
