#include "platform/file_system_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/io_posix.h"

namespace convela {

namespace {

FileStatus status_of_errno() { return errno == ENOENT ? FileStatus::NotFound : FileStatus::Failed; }

// The size of an ordinary file; 0 for anything else.
std::uint64_t ordinary_size(const struct stat& st) {
  return S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
}

FolderEntry entry_for(int folder_fd, const dirent& d) {
  FolderEntry entry;
  entry.name = d.d_name;
  entry.is_hidden = d.d_name[0] == '.';
  // The listing tells most entries' kind by itself; an ordinary file's size is learnt when its
  // turn comes, by the thread that reads the files, from the reading itself.
  switch (d.d_type) {
    case DT_REG:
      entry.size_known = false;
      return entry;
    case DT_DIR:
      entry.is_folder = true;
      return entry;
    case DT_LNK:
    case DT_UNKNOWN:
      break;
    default:  // a FIFO, socket or device
      entry.is_special = true;
      return entry;
  }
  struct stat st {};
  // A symbolic link counts by what it points to; one that points nowhere is no ordinary file.
  if (fstatat(folder_fd, d.d_name, &st, 0) != 0) {
    entry.is_special = true;
    return entry;
  }
  entry.is_folder = S_ISDIR(st.st_mode);
  entry.is_special = !entry.is_folder && !S_ISREG(st.st_mode);
  entry.size = ordinary_size(st);
  return entry;
}

}  // namespace

std::vector<FolderEntry> PosixFileSystem::list(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* d = readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    entries.push_back(entry_for(dirfd(dir), *d));
  }
  closedir(dir);
  return entries;
}

std::uint64_t PosixFileSystem::size_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? ordinary_size(st) : 0;
}

std::string PosixFileSystem::path_in(const std::string& folder, const std::string& name) const {
  return folder + "/" + name;
}

void PosixFileSystem::write_path_in(const std::string& folder, const std::string& name, std::string& path) const {
  path.assign(folder).append(1, '/').append(name);
}

FileStatus PosixFileSystem::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? FileStatus::Ok : status_of_errno();
}

bool PosixFileSystem::can_be_removed(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return !S_ISDIR(st.st_mode);
}

bool PosixFileSystem::exists(const std::string& path) const {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

namespace {

// A file descriptor that is closed with its object.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : file_(fd) {}

  // A plain write: a run killed outright (SIGKILL, power loss) may leave the last record cut,
  // which its stated length shows to any reader and the report never names.
  std::size_t append(std::string_view bytes) override { return write_all(file_.fd(), bytes); }

  FileStatus cut_back(std::uint64_t size) override {
    return ::ftruncate(file_.fd(), static_cast<off_t>(size)) == 0 ? FileStatus::Ok
                                                                   : FileStatus::Failed;
  }

 private:
  Descriptor file_;
};

class PosixReadableFile : public ReadableFile {
 public:
  explicit PosixReadableFile(int fd) : file_(fd) {}
  std::size_t read(char* into, std::size_t n) override {
    size_t done = 0;
    while (done < n) {
      const ssize_t got = ::read(file_.fd(), into + done, n - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

  Piece read_once(char* into, std::size_t n) override {
    while (true) {
      const ssize_t got = ::read(file_.fd(), into, n);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Piece{0, true};
      return Piece{static_cast<std::size_t>(got), false};
    }
  }

  std::uint64_t size() override {
    struct stat st {};
    return ::fstat(file_.fd(), &st) == 0 ? ordinary_size(st) : 0;
  }

 private:
  Descriptor file_;
};

}  // namespace

std::unique_ptr<WritableFile> PosixFileSystem::create(const std::string& path) {
  // Created new, never through a symbolic link left in its place, then locked for the run.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_APPEND;
  int fd = ::open(path.c_str(), kFlags, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) {
    fd = ::open(path.c_str(), kFlags, 0666);
  }
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixWritableFile>(fd);
}

std::unique_ptr<ReadableFile> PosixFileSystem::open_for_reading(const std::string& path) {
  // Opened without waiting, so that an entry replaced by a FIFO since the listing cannot make the
  // run hang: such an entry, or a folder, reads no byte. The listing has already told the kind
  // and the size, so the file is not looked at again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixReadableFile>(fd);
}

FileStatus PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? FileStatus::Ok : status_of_errno();
}

// rename(2) replaces its target in one step.
FileStatus PosixFileSystem::replace(const std::string& from, const std::string& to) { return rename(from, to); }

FileStatus PosixFileSystem::make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return FileStatus::Ok;
  struct stat st {};
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? FileStatus::Ok
                                                                                  : status_of_errno();
}

namespace {

class PosixFolderLock : public HeldLock {
 public:
  explicit PosixFolderLock(int fd) : folder_(fd) {}

 private:
  Descriptor folder_;  // closing it lets the lock go
};

}  // namespace

FolderLock PosixFileSystem::lock_folder(const std::string& folder) {
  // The lock is taken on the folder itself, so nothing is created for it.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderLock{};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return FolderLock{nullptr, busy};
  }
  return FolderLock{std::make_unique<PosixFolderLock>(fd), false};
}

}  // namespace convela
