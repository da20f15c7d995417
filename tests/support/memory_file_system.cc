/*
 * Keeps a tree of files as a map from path to bytes and flags, with a separate map from folder to
 * names that fixes the listing order. Operations take the guard, and most log themselves before
 * checking for a planned failure, so failed attempts show in the log too. Opening hands out a
 * handle that stores only the path and looks the file up again at each use, so it sees later
 * changes made under that path. The mutex must be recursive: operations holding it build handles
 * or call helpers that lock again.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace convela {

// An open file of either kind: counted as open while it lives, its closing logged.
class MemoryFileSystem::OpenFile {
 public:
  // The file system must outlive its handles, because the destructor locks it and edits its state.
  OpenFile(MemoryFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
    const auto guard = fs_.guard();
    fs_.open_.insert(path_);
  }
  ~OpenFile() {
    const auto guard = fs_.guard();
    // Erasing by iterator drops one entry of the multiset; erasing by value would forget every
    // other handle open on the same path.
    fs_.open_.erase(fs_.open_.find(path_));
    fs_.log_.push_back("close " + path_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

 protected:
  MemoryFileSystem& fs_;
  const std::string path_;
};

// A file open for writing. The file it writes to is found by its path: a rename while it is open
// leaves it writing to nothing, as a handle to a replaced file would.
class MemoryFileSystem::Writable : public WritableFile, private OpenFile {
 public:
  Writable(MemoryFileSystem& fs, std::string path) : OpenFile(fs, std::move(path)) {}
  std::size_t append(std::string_view bytes) override {
    const auto guard = fs_.guard();
    const auto file = fs_.files_.find(path_);
    if (file == fs_.files_.end()) return 0;
    std::size_t room = bytes.size();
    const auto limit = fs_.limits_.find(path_);
    if (limit != fs_.limits_.end()) {
      const std::uint64_t held = file->second.bytes.size();
      // With a limit of 10 and 8 bytes held, an append of 5 stores 2 and returns 2. The check for
      // a full file comes first because the unsigned subtraction would wrap if the file already
      // exceeds its limit.
      room = held >= limit->second ? 0 : std::min<std::uint64_t>(room, limit->second - held);
    }
    file->second.bytes.append(bytes.substr(0, room));
    // Counted even when the limit left no room and nothing was stored.
    ++file->second.appends;
    return room;
  }
  FileStatus cut_back(std::uint64_t size) override {
    const auto guard = fs_.guard();
    const auto file = fs_.files_.find(path_);
    if (file == fs_.files_.end()) return FileStatus::Failed;
    // Only shrinks: a size at or beyond the present end changes nothing and still gives Ok.
    if (size < file->second.bytes.size()) file->second.bytes.resize(size);
    return FileStatus::Ok;
  }
};

class MemoryFileSystem::Readable : public ReadableFile, private OpenFile {
 public:
  Readable(MemoryFileSystem& fs, std::string path) : OpenFile(fs, std::move(path)) {}
  std::size_t read(char* into, std::size_t n) override {
    const auto guard = fs_.guard();
    fs_.log_.push_back("read " + path_);
    const auto file = fs_.files_.find(path_);
    if (file == fs_.files_.end() || file->second.is_folder || file->second.special) return 0;
    const std::string& bytes = file->second.bytes;
    // The file may have been cut back or recreated since the last read; without this clamp the
    // subtraction below would wrap and the copy would run past the bytes.
    const std::size_t start = std::min(position_, bytes.size());
    // For 10 bytes, a piece limit of 4 and requests of 8, successive reads give 4, 4, 2 and then
    // 0. The default limit is the largest size_t, so it never cuts a read.
    const std::size_t count = std::min({n, bytes.size() - start, fs_.read_piece_});
    if (count > 0) std::memcpy(into, bytes.data() + start, count);
    position_ = start + count;
    fs_.bytes_read_ += count;
    return count;
  }
  Piece read_once(char* into, std::size_t n) override { return Piece{read(into, n), false}; }
  std::uint64_t size() override {
    {
      const auto guard = fs_.guard();
      fs_.log_.push_back("size of open " + path_);
    }
    // Gives the size set by set_listed_size when there is one, not the real byte count, and adds
    // to the look-up count.
    return fs_.size_of_file(path_);
  }

 private:
  std::size_t position_ = 0;
};

void MemoryFileSystem::add_file(const std::string& folder, const std::string& name,
                                const std::string& bytes, bool special) {
  files_[path_in(folder, name)] = File{bytes, false, special};
  listing_[folder].push_back(name);
}

void MemoryFileSystem::add_folder(const std::string& folder, const std::string& name) {
  // An empty name registers `folder` itself as listable, without an entry in files_.
  if (!name.empty()) {
    files_[path_in(folder, name)] = File{"", true, false};
    listing_[folder].push_back(name);
  }
  // The bare subscript creates an empty listing if there is none and leaves an existing one alone.
  listing_[name.empty() ? folder : path_in(folder, name)];
}

void MemoryFileSystem::add_top_folder(const std::string& path) {
  files_[path] = File{"", true, false};
  listing_[path];
}

void MemoryFileSystem::add_top_file(const std::string& path, const std::string& bytes) {
  files_[path] = File{bytes, false, false};
  listed(path);
}

// A path opened twice appears twice, and the paths come out sorted, not in opening order.
std::vector<std::string> MemoryFileSystem::open_handles() const {
  return std::vector<std::string>(open_.begin(), open_.end());
}

std::size_t MemoryFileSystem::appends(const std::string& path) const {
  const auto file = files_.find(path);
  return file == files_.end() ? 0 : file->second.appends;
}

std::vector<FolderEntry> MemoryFileSystem::list(const std::string& folder) {
  const auto guard = this->guard();
  log_.push_back("list " + folder);
  std::vector<FolderEntry> entries;
  const auto found = listing_.find(folder);
  if (found == listing_.end()) return entries;
  for (const std::string& name : found->second) {
    const auto file = files_.find(path_in(folder, name));
    // Removing or renaming a file leaves its old name in listing_, so stale names are skipped
    // here. A file created again under that name returns to its old place in the order.
    if (file == files_.end()) continue;
    FolderEntry entry;
    entry.name = name;
    entry.is_folder = file->second.is_folder;
    entry.size = listed_size(path_in(folder, name), file->second);
    // When sizes are left to look up, only ordinary files lose theirs; the caller then has to ask
    // size_of, which is counted.
    entry.size_known = !sizes_looked_up_ || entry.is_folder || file->second.special;
    if (!entry.size_known) entry.size = 0;
    entry.is_hidden = !name.empty() && name[0] == '.';
    entry.is_special = file->second.special;
    entries.push_back(entry);
  }
  return entries;
}

std::uint64_t MemoryFileSystem::listed_size(const std::string& path, const File& file) const {
  const auto listed = listed_sizes_.find(path);
  return listed != listed_sizes_.end() ? listed->second : file.bytes.size();
}

std::uint64_t MemoryFileSystem::size_of(const std::string& path) {
  const auto guard = this->guard();
  log_.push_back("size " + path);
  return size_of_file(path);
}

std::uint64_t MemoryFileSystem::size_of_file(const std::string& path) {
  const auto guard = this->guard();
  // Counted before the checks, so asking about a missing path, a folder or a special file is a
  // look-up too.
  ++size_look_ups_;
  const auto file = files_.find(path);
  if (file == files_.end() || file->second.is_folder || file->second.special) return 0;
  return listed_size(path, file->second);
}

std::string MemoryFileSystem::path_in(const std::string& folder, const std::string& name) const {
  return folder + "/" + name;
}

FileStatus MemoryFileSystem::remove(const std::string& path) {
  const auto guard = this->guard();
  log_.push_back("remove " + path);
  if (failing_removes_.count(path) != 0) return FileStatus::Failed;
  return files_.erase(path) != 0 ? FileStatus::Ok : FileStatus::NotFound;
}

// A missing path counts as removable, though remove() would answer NotFound for it. This query
// leaves no log line.
bool MemoryFileSystem::can_be_removed(const std::string& path) {
  const auto guard = this->guard();
  // A folder of that name, or a file set to fail its removal, stays where it is.
  if (failing_removes_.count(path) != 0) return false;
  const auto file = files_.find(path);
  return file == files_.end() || !file->second.is_folder;
}

void MemoryFileSystem::listed(const std::string& path) {
  // "UNIMARC/a.mrc" splits into "UNIMARC" and "a.mrc"; a path without a slash goes under the empty
  // folder name.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<std::string>& names = listing_[folder];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

std::unique_ptr<WritableFile> MemoryFileSystem::create(const std::string& path) {
  const auto guard = this->guard();
  log_.push_back("create " + path);
  if (failing_creates_.count(path) != 0) return nullptr;
  // An existing file is emptied and its append count starts again from 0.
  files_[path] = File{};
  listed(path);
  return std::make_unique<Writable>(*this, path);
}

std::unique_ptr<ReadableFile> MemoryFileSystem::open_for_reading(const std::string& path) {
  const auto guard = this->guard();
  log_.push_back("open " + path);
  // Counts attempts, including those that return nullptr below.
  ++opens_;
  const auto file = files_.find(path);
  if (failing_opens_.count(path) != 0 || file == files_.end()) return nullptr;
  return std::make_unique<Readable>(*this, path);
}

FileStatus MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const auto guard = this->guard();
  log_.push_back("rename " + from + " " + to);
  const auto file = files_.find(from);
  if (file == files_.end()) return FileStatus::NotFound;
  if (failing_renames_.count(from) != 0) return FileStatus::Failed;
  // Copied out before the erase, which invalidates the iterator. The append count moves with the
  // file, while limits and listed sizes stay with the old path.
  File moved = file->second;
  files_.erase(file);
  files_[to] = moved;
  listed(to);
  return FileStatus::Ok;
}

FileStatus MemoryFileSystem::replace(const std::string& from, const std::string& to) {
  {
    const auto guard = this->guard();
    log_.push_back("replace " + from + " " + to);
    // Checked before existence, so a path set to fail gives Failed here even if missing, where
    // rename() gives NotFound.
    if (failing_renames_.count(from) != 0) return FileStatus::Failed;
  }
  // A replace that gets this far logs two lines, "replace" and then "rename", and overwrites
  // whatever stood at `to`.
  return rename(from, to);
}

FileStatus MemoryFileSystem::make_folder(const std::string& path) {
  const auto guard = this->guard();
  log_.push_back("make_folder " + path);
  if (failing_creates_.count(path) != 0) return FileStatus::Failed;
  const auto found = files_.find(path);
  // Making a folder that already exists succeeds and keeps its listing; a file in the way is a
  // failure.
  if (found != files_.end()) return found->second.is_folder ? FileStatus::Ok : FileStatus::Failed;
  files_[path] = File{"", true, false};
  listing_[path];
  listed(path);
  return FileStatus::Ok;
}

FolderLock MemoryFileSystem::lock_folder(const std::string& folder) {
  const auto guard = this->guard();
  log_.push_back("lock " + folder);
  // After hold_folder_lock(2), two calls report busy with no lock and the third gets one.
  if (lock_busy_for_ > 0) {
    --lock_busy_for_;
    return FolderLock{nullptr, true};
  }
  return FolderLock{std::make_unique<HeldLock>(), false};
}

}  // namespace convela
