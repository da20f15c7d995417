#include "platform/file_system_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace convela {

namespace {

FileStatus status_of_errno() { return errno == ENOENT ? FileStatus::NotFound : FileStatus::Failed; }

FolderEntry entry_for(int folder_fd, const char* name) {
  FolderEntry entry;
  entry.name = name;
  entry.is_hidden = name[0] == '.';
  struct stat st {};
  // A symbolic link counts by what it points to; one that points nowhere is no ordinary file.
  if (fstatat(folder_fd, name, &st, 0) != 0) {
    entry.is_special = true;
    return entry;
  }
  entry.is_folder = S_ISDIR(st.st_mode);
  entry.is_special = !entry.is_folder && !S_ISREG(st.st_mode);
  entry.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  return entry;
}

}  // namespace

std::vector<FolderEntry> PosixFileSystem::list(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(entry_for(dirfd(dir), d->d_name));
  }
  closedir(dir);
  return entries;
}

std::string PosixFileSystem::path_in(const std::string& folder, const std::string& name) const {
  return folder + "/" + name;
}

FileStatus PosixFileSystem::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? FileStatus::Ok : status_of_errno();
}

FileHandle PosixFileSystem::create(const std::string& path) {
  // Created new, never through a symbolic link left in its place, then locked for the run.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_APPEND;
  int fd = ::open(path.c_str(), kFlags, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) {
    fd = ::open(path.c_str(), kFlags, 0666);
  }
  if (fd < 0) return kNoFile;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
}

FileStatus PosixFileSystem::append(FileHandle file, const std::string& bytes) {
  if (file < 0) return FileStatus::Failed;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return FileStatus::Failed;
    done += static_cast<size_t>(n);
  }
  return FileStatus::Ok;
}

FileHandle PosixFileSystem::open_for_reading(const std::string& path) {
  // Opened without waiting, so that an entry replaced by a FIFO cannot make the run hang; only an
  // ordinary file is kept.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kNoFile;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
}

std::size_t PosixFileSystem::read(FileHandle file, char* into, std::size_t n) {
  if (file < 0) return 0;
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(file, into + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

void PosixFileSystem::close(FileHandle file) {
  if (file >= 0) ::close(file);
}

FileStatus PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? FileStatus::Ok : status_of_errno();
}

}  // namespace convela
