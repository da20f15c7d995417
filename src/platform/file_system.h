// The file operations of a run, with paths relative to the current folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace convela {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// What an operation reports; the run decides what to do with it.
enum class FileStatus { Ok, NotFound, Failed };

struct FolderEntry {
  std::string name;
  std::uint64_t size = 0;
  bool is_folder = false;
  bool is_hidden = false;   // hidden or system
  bool is_special = false;  // not an ordinary file: a FIFO, socket, device, or a dangling link
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The folder's entries in the file system's own order; a missing folder gives none.
  virtual std::vector<FolderEntry> list(const std::string& folder) = 0;
  // The path of a file inside a folder, by the platform's own path rules.
  virtual std::string path_in(const std::string& folder, const std::string& name) const = 0;
  // A missing file is NotFound, which callers may treat as no error.
  virtual FileStatus remove(const std::string& path) = 0;
  // Creates the file empty, replacing one of the same name, held exclusively for writing.
  virtual FileHandle create(const std::string& path) = 0;
  // Appends the bytes at the end of the file in one write, with no translation.
  virtual FileStatus append(FileHandle file, const std::string& bytes) = 0;
  // Opens an existing ordinary file for reading, sharing it with other programs.
  virtual FileHandle open_for_reading(const std::string& path) = 0;
  // Reads up to n bytes from the current position into `into`; returns how many were read.
  virtual std::size_t read(FileHandle file, char* into, std::size_t n) = 0;
  virtual void close(FileHandle file) = 0;
  virtual FileStatus rename(const std::string& from, const std::string& to) = 0;
};

}  // namespace convela
