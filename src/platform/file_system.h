// The file operations of a run, with paths relative to the current folder. Files are objects:
// a writable file appends and can be cut back, a readable file reads; closing is done by
// destroying them. Failures are results, never exceptions. Files may be looked up, opened and read
// from a second thread while the first works with others.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace convela {

// What an operation reports; the run decides what to do with it.
enum class FileStatus { Ok, NotFound, Failed };

struct FolderEntry {
  std::string name;
  std::uint64_t size = 0;
  // A listing that does not give sizes by itself (POSIX) leaves an ordinary file's size to be
  // learnt when its turn comes: from its reading, or, when it cannot be opened, from size_of.
  bool size_known = true;
  bool is_folder = false;
  bool is_hidden = false;   // hidden or system
  bool is_special = false;  // not an ordinary file: a FIFO, socket, device, or a dangling link
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Appends the bytes at the end of the file, with no translation. Returns how many reached the
  // file: fewer than given when the disk refused the rest (a full disk, a file-size limit).
  virtual std::size_t append(std::string_view bytes) = 0;
  // Cuts the file back to its first `size` bytes.
  virtual FileStatus cut_back(std::uint64_t size) = 0;
};

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Reads up to n bytes from the current position into `into`; returns how many were read. A
  // read that fails gives what was read before it.
  virtual std::size_t read(char* into, std::size_t n) = 0;
  // One request to the system for up to n bytes from the current position. Fewer than n bytes
  // is not the end of the file (a network share may give a file in pieces); 0 bytes and no
  // failure is. n is at most 1 GiB.
  struct Piece {
    std::size_t bytes = 0;
    bool failed = false;
  };
  virtual Piece read_once(char* into, std::size_t n) = 0;
  // The size of the open file; 0 when it is no ordinary file or the size cannot be told.
  virtual std::uint64_t size() = 0;
};

// A lock held while the object lives.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

// What came of an attempt to take a folder's lock.
struct FolderLock {
  std::unique_ptr<HeldLock> held;  // nothing when the folder cannot be locked at all
  bool busy = false;               // another run holds it: try again later
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The folder's entries in the file system's own order; a missing folder gives none.
  virtual std::vector<FolderEntry> list(const std::string& folder) = 0;
  // The size of the ordinary file at `path` (a symbolic link counts by what it points to); 0 when
  // it cannot be looked up or is no ordinary file.
  virtual std::uint64_t size_of(const std::string& path) = 0;
  // The path of a file inside a folder, by the platform's own path rules.
  virtual std::string path_in(const std::string& folder, const std::string& name) const = 0;
  // The same written into `path`, whose room is kept from call to call where the platform can:
  // the reading makes one for every file of the folder.
  virtual void write_path_in(const std::string& folder, const std::string& name, std::string& path) const {
    path = path_in(folder, name);
  }
  // A missing file is NotFound, which callers may treat as no error.
  virtual FileStatus remove(const std::string& path) = 0;
  // Whether nothing stands at `path` that remove() must fail on: the path is missing, or it is a
  // file (not a folder; on Windows not read-only either). Asked before an earlier run's outputs
  // are moved aside, so that none is lost when another cannot be removed.
  virtual bool can_be_removed(const std::string& path) = 0;
  // Whether anything stands at `path`: a file, a folder, a link (even one that leads nowhere),
  // on Windows by any case of the name. Only a path that plainly leads to nothing is missing.
  virtual bool exists(const std::string& path) const = 0;
  // Creates the file empty, replacing one of the same name, held exclusively for writing while
  // the object lives. Nothing when it cannot be created.
  virtual std::unique_ptr<WritableFile> create(const std::string& path) = 0;
  // Opens an existing file for reading, sharing it with other programs. Nothing when it cannot
  // be opened; an entry that is no ordinary file may open and then read no byte.
  virtual std::unique_ptr<ReadableFile> open_for_reading(const std::string& path) = 0;
  virtual FileStatus rename(const std::string& from, const std::string& to) = 0;
  // Renames `from` to `to`, replacing a file already named `to` in one step: whoever looks finds
  // either the old file or the new one, whole.
  virtual FileStatus replace(const std::string& from, const std::string& to) = 0;
  // Makes the folder; one already there is no error.
  virtual FileStatus make_folder(const std::string& path) = 0;
  // Takes, without waiting, an exclusive lock that stands for the folder among the programs
  // that ask for it; it leaves nothing on disk.
  virtual FolderLock lock_folder(const std::string& folder) = 0;
};

}  // namespace convela
