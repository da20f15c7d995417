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

  std::uint64_t size() override {
    LARGE_INTEGER size{};
    if (GetFileType(file_.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file_.get(), &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
  }

 private:
  Handle file_;
};

class WindowsFolderLock : public HeldLock {
 public:
  explicit WindowsFolderLock(HANDLE mutex) : mutex_(mutex) {}
  ~WindowsFolderLock() override { ReleaseMutex(mutex_.get()); }

 private:
  Handle mutex_;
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
  const HANDLE h = CreateFileW(wide_of(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<WindowsReadableFile>(h);
}

FileStatus WindowsFileSystem::rename(const std::string& from, const std::string& to) {
  return MoveFileW(wide_of(from).c_str(), wide_of(to).c_str()) ? FileStatus::Ok
                                                               : status_of_last_error();
}

FolderLock WindowsFileSystem::lock_folder(const std::string& folder) {
  // A named mutex stands for the folder: its name is made from the folder's full path, so
  // nothing is created on disk.
  wchar_t full[MAX_PATH * 4];
  const DWORD n = GetFullPathNameW(wide_of(folder).c_str(), MAX_PATH * 4, full, nullptr);
  if (n == 0 || n >= MAX_PATH * 4) return FolderLock{};
  CharLowerBuffW(full, n);
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (DWORD i = 0; i < n; ++i) hash = (hash ^ full[i]) * 1099511628211ull;
  char name[64];
  std::snprintf(name, sizeof name, "Local\\convela-folder-%016llx",
                static_cast<unsigned long long>(hash));
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, wide_of(name).c_str());
  if (mutex == nullptr) return FolderLock{};
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    return FolderLock{std::make_unique<WindowsFolderLock>(mutex), false};
  }
  CloseHandle(mutex);
  return FolderLock{nullptr, waited == WAIT_TIMEOUT};
}

}  // namespace convela
