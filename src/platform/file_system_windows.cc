#include "platform/file_system_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/io_windows.h"
#include "platform/text_windows.h"

namespace convela {

namespace {

std::uint64_t size_of_halves(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

FileStatus status_of_last_error() {
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileStatus::NotFound
                                                                       : FileStatus::Failed;
}

// A handle that is closed with its object.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() { CloseHandle(h_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

class WindowsWritableFile : public WritableFile {
 public:
  explicit WindowsWritableFile(HANDLE h) : file_(h) {}
  std::size_t append(std::string_view bytes) override { return write_all(file_.get(), bytes); }
  FileStatus cut_back(std::uint64_t size) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) || !SetEndOfFile(file_.get())) {
      return FileStatus::Failed;
    }
    return FileStatus::Ok;
  }

 private:
  Handle file_;
};

class WindowsReadableFile : public ReadableFile {
 public:
  explicit WindowsReadableFile(HANDLE h) : file_(h) {}
  std::size_t read(char* into, std::size_t n) override {
    size_t done = 0;
    while (done < n) {
      DWORD got = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30));
      if (!ReadFile(file_.get(), into + done, chunk, &got, nullptr) || got == 0) break;
      done += got;
    }
    return done;
  }

  Piece read_once(char* into, std::size_t n) override {
    DWORD got = 0;
    if (!ReadFile(file_.get(), into, static_cast<DWORD>(n), &got, nullptr)) return Piece{0, true};
    return Piece{got, false};
  }

  std::uint64_t size() override {
    LARGE_INTEGER size{};
    if (GetFileType(file_.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file_.get(), &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
  }

 private:
  Handle file_;
};

// The lock file of a folder, open without sharing while the run lasts and deleted when it is
// closed, by the program or by Windows when the program is killed.
class WindowsFolderLock : public HeldLock {
 public:
  explicit WindowsFolderLock(HANDLE file) : file_(file) {}

 private:
  Handle file_;
};


}  // namespace

std::vector<FolderEntry> WindowsFileSystem::list(const std::string& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(wide_of(folder + "\\*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry;
    entry.name = utf8_of_wide(name);
    entry.size = size_of_halves(found.nFileSizeHigh, found.nFileSizeLow);
    entry.is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.is_hidden = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entry.is_special = (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
    entries.push_back(entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::uint64_t WindowsFileSystem::size_of(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide_of(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return 0;
  }
  return size_of_halves(data.nFileSizeHigh, data.nFileSizeLow);
}

std::string WindowsFileSystem::path_in(const std::string& folder, const std::string& name) const {
  return folder + "\\" + name;
}

FileStatus WindowsFileSystem::remove(const std::string& path) {
  return DeleteFileW(wide_of(path).c_str()) ? FileStatus::Ok : status_of_last_error();
}

bool WindowsFileSystem::can_be_removed(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide_of(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

bool WindowsFileSystem::exists(const std::string& path) const {
  if (GetFileAttributesW(wide_of(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::unique_ptr<WritableFile> WindowsFileSystem::create(const std::string& path) {
  // Created new and held exclusively (no sharing) while the run lasts.
  DeleteFileW(wide_of(path).c_str());
  const HANDLE h = CreateFileW(wide_of(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<WindowsWritableFile>(h);
}

std::unique_ptr<ReadableFile> WindowsFileSystem::open_for_reading(const std::string& path) {
  // Shared with other programs for reading and writing, as the catalogue programs expect.
  const HANDLE h = CreateFileW(as_whole_path(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  // Only a file on a disk is read: a device or a pipe could keep the run waiting for ever.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return nullptr;
  }
  return std::make_unique<WindowsReadableFile>(h);
}

FileStatus WindowsFileSystem::rename(const std::string& from, const std::string& to) {
  return MoveFileW(wide_of(from).c_str(), wide_of(to).c_str()) ? FileStatus::Ok
                                                               : status_of_last_error();
}

FileStatus WindowsFileSystem::replace(const std::string& from, const std::string& to) {
  return MoveFileExW(wide_of(from).c_str(), wide_of(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? FileStatus::Ok
             : status_of_last_error();
}

FileStatus WindowsFileSystem::make_folder(const std::string& path) {
  if (CreateDirectoryW(wide_of(path).c_str(), nullptr)) return FileStatus::Ok;
  const DWORD attributes = GetFileAttributesW(wide_of(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
             ? FileStatus::Ok
             : status_of_last_error();
}

FolderLock WindowsFileSystem::lock_folder(const std::string& folder) {
  // A hidden file in the folder stands for it, whatever path reaches the folder (a second drive
  // letter, a network path) and from every PC that reaches it: opened without sharing, it cannot
  // be opened again while the run lasts, and it is deleted when it is closed, also by Windows
  // when the program is killed. A file left behind all the same (a network that failed) stops
  // nobody: it opens again.
  const HANDLE file = CreateFileW(as_whole_path(path_in(folder, kLockFile)).c_str(),
                                  GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file != INVALID_HANDLE_VALUE) return FolderLock{std::make_unique<WindowsFolderLock>(file), false};
  // Another run holds it. Any other failure (a folder that may not be written) leaves the run to
  // the checks of its outputs, which say what is wrong.
  const DWORD error = GetLastError();
  return FolderLock{nullptr, error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION};
}

}  // namespace convela
