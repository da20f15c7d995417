/*
 * Keeps a file tree in maps: contents are found by full path, while each folder has its own list
 * of names that fixes the listing order. An open handle holds a path and a position, not the file,
 * so reads and appends look the contents up again at each call. Listing, removing, creating,
 * opening and renaming write their log line before trying anything, so failed attempts show in the
 * log too; reads and appends leave no line.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace convela {

void MemoryFileSystem::add_file(const std::string& folder, const std::string& name,
                                const std::string& bytes, bool special) {
  // The contents replace what the path held; the name goes to the end of the listing without the
  // look for an earlier one that listed() makes.
  files_[path_in(folder, name)] = File{bytes, false, special};
  listing_[folder].push_back(name);
}

void MemoryFileSystem::add_folder(const std::string& folder, const std::string& name) {
  if (!name.empty()) {
    files_[path_in(folder, name)] = File{"", true, false};
    listing_[folder].push_back(name);
  }
  // Naming the key is enough to make an empty listing. Folder "a" and name "b" give "a/b" a
  // listing of its own; with an empty name only "a" gets one, and no File entry is made for it.
  listing_[name.empty() ? folder : path_in(folder, name)];
}

void MemoryFileSystem::add_top_file(const std::string& path, const std::string& bytes) {
  files_[path] = File{bytes, false, false};
  listed(path);
}

std::vector<std::string> MemoryFileSystem::open_handles() const {
  std::vector<std::string> paths;
  // One path per open handle, in handle order, so the earliest opened comes first and a path
  // opened twice appears twice.
  for (const auto& [handle, open] : open_) paths.push_back(open.path);
  return paths;
}

std::vector<FolderEntry> MemoryFileSystem::list(const std::string& folder) {
  log_.push_back("list " + folder);
  std::vector<FolderEntry> entries;
  const auto found = listing_.find(folder);
  if (found == listing_.end()) return entries;
  for (const std::string& name : found->second) {
    const auto file = files_.find(path_in(folder, name));
    // remove() and rename() leave the old name in the listing, so a name without a file is passed
    // over here. A file created again under that name gets its old place back.
    if (file == files_.end()) continue;
    FolderEntry entry;
    entry.name = name;
    const auto listed = listed_sizes_.find(path_in(folder, name));
    // A size set by the test changes only what the listing says; read() still goes by the real
    // bytes.
    entry.size = listed != listed_sizes_.end() ? listed->second : file->second.bytes.size();
    entry.is_folder = file->second.is_folder;
    entry.is_hidden = !name.empty() && name[0] == '.';
    entry.is_special = file->second.special;
    entries.push_back(entry);
  }
  return entries;
}

std::string MemoryFileSystem::path_in(const std::string& folder, const std::string& name) const {
  return folder + "/" + name;
}

FileStatus MemoryFileSystem::remove(const std::string& path) {
  log_.push_back("remove " + path);
  return files_.erase(path) != 0 ? FileStatus::Ok : FileStatus::NotFound;
}

void MemoryFileSystem::listed(const std::string& path) {
  // Split at the last slash: "a/b/c" puts "c" in the listing of "a/b".
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<std::string>& names = listing_[folder];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

FileHandle MemoryFileSystem::create(const std::string& path) {
  log_.push_back("create " + path);
  // A create made to fail returns before the file is touched, so what the path held stays.
  if (failing_creates_.count(path) != 0) return kNoFile;
  // An existing file is emptied here, and its folder and special marks are cleared.
  files_[path] = File{};
  listed(path);
  // Readers and writers draw from one counter that only goes up, so a closed handle's number is
  // not given out again.
  open_[next_handle_] = Open{path, 0, true};
  return next_handle_++;
}

FileStatus MemoryFileSystem::append(FileHandle file, const std::string& bytes) {
  const auto open = open_.find(file);
  // A handle from open_for_reading is refused as an unknown one is.
  if (open == open_.end() || !open->second.writable) return FileStatus::Failed;
  files_[open->second.path].bytes += bytes;
  return FileStatus::Ok;
}

FileHandle MemoryFileSystem::open_for_reading(const std::string& path) {
  log_.push_back("open " + path);
  const auto file = files_.find(path);
  if (failing_opens_.count(path) != 0 || file == files_.end() || file->second.is_folder ||
      file->second.special) {
    return kNoFile;
  }
  open_[next_handle_] = Open{path, 0, false};
  return next_handle_++;
}

std::size_t MemoryFileSystem::read(FileHandle file, char* into, std::size_t n) {
  const auto open = open_.find(file);
  if (open == open_.end()) return 0;
  const std::string& bytes = files_[open->second.path].bytes;
  // The file may have become shorter since the last read, so the position is held to its size.
  // With 10 bytes, position 8 and n of 5, start is 8 and count 2; the next read gives 0.
  const std::size_t start = std::min(open->second.position, bytes.size());
  const std::size_t count = std::min(n, bytes.size() - start);
  // memcpy must not be given a null pointer even for a length of zero, so it is called only when
  // there is something to copy.
  if (count > 0) std::memcpy(into, bytes.data() + start, count);
  open->second.position = start + count;
  bytes_read_ += count;
  return count;
}

void MemoryFileSystem::close(FileHandle file) {
  const auto open = open_.find(file);
  if (open == open_.end()) return;
  log_.push_back("close " + open->second.path);
  open_.erase(open);
}

FileStatus MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  log_.push_back("rename " + from + " " + to);
  const auto file = files_.find(from);
  if (failing_renames_.count(from) != 0) return FileStatus::Failed;
  if (file == files_.end()) return FileStatus::NotFound;
  // The file is copied out first because erase ends the iterator. Storing after erasing also lets
  // a rename of a path to itself keep the file.
  File moved = file->second;
  files_.erase(file);
  files_[to] = moved;
  listed(to);
  return FileStatus::Ok;
}

}  // namespace convela
