// The Windows file system, on a temporary folder: listing with names, sizes and kinds (hidden and
// system entries, UTF-8 names), outputs held exclusively, inputs shared, cutting back, renaming,
// and the lock that stands for a folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/file_system_windows.h"
#include "platform/text_windows.h"

namespace convela {
namespace {

class FileSystemWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"convela-fs-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(GetTickCount64());
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    GetCurrentDirectoryW(MAX_PATH, previous_);
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
    ASSERT_TRUE(CreateDirectoryW(L"UNIMARC", nullptr));
    ASSERT_TRUE(CreateDirectoryW(L"UNIMARC\\sotto", nullptr));
  }
  void TearDown() override {
    SetCurrentDirectoryW(previous_);
    // Files named for devices are removed through their whole paths, as they were made.
    const std::wstring unimarc = L"\\\\?\\" + folder_ + L"\\UNIMARC\\";
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((unimarc + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
          DeleteFileW((unimarc + found.cFileName).c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    SHFILEOPSTRUCTW remove_all{};
    const std::wstring from = folder_ + L'\0';
    remove_all.wFunc = FO_DELETE;
    remove_all.pFrom = from.c_str();
    remove_all.fFlags = FOF_NO_UI;
    SHFileOperationW(&remove_all);
  }
  void make(const std::string& path, const std::string& bytes) {
    const std::unique_ptr<WritableFile> f = files_.create(path);
    ASSERT_NE(f, nullptr) << path;
    EXPECT_EQ(f->append(bytes), bytes.size());
  }
  std::string read_all(const std::string& path) {
    const std::unique_ptr<ReadableFile> f = files_.open_for_reading(path);
    if (f == nullptr) return "<cannot open>";
    std::string bytes(100, ' ');
    bytes.resize(f->read(bytes.data(), bytes.size()));
    return bytes;
  }

  WindowsFileSystem files_;
  std::wstring folder_;
  wchar_t previous_[MAX_PATH] = {};
};

TEST_F(FileSystemWindows, ListingGivesNamesSizesAndKinds) {
  make(files_.path_in("UNIMARC", "scheda.mrc"), "12345");
  make(files_.path_in("UNIMARC", "Sch\xC3\xA9" "da.mrc"), "123");
  make(files_.path_in("UNIMARC", "nascosto"), "1");
  make(files_.path_in("UNIMARC", "sistema"), "1");
  SetFileAttributesW(L"UNIMARC\\nascosto", FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(L"UNIMARC\\sistema", FILE_ATTRIBUTE_SYSTEM);
  EXPECT_TRUE(files_.list("MANCA").empty());
  const std::vector<FolderEntry> entries = files_.list("UNIMARC");
  ASSERT_EQ(entries.size(), 5u);
  int checked = 0;
  for (const FolderEntry& e : entries) {
    if (e.name == "scheda.mrc" || e.name == "Sch\xC3\xA9" "da.mrc") {
      EXPECT_EQ(e.size, e.name == "scheda.mrc" ? 5u : 3u);
      EXPECT_FALSE(e.is_folder || e.is_hidden || e.is_special) << e.name;
    } else if (e.name == "sotto") {
      EXPECT_TRUE(e.is_folder);
    } else {
      EXPECT_TRUE(e.is_hidden) << e.name;  // hidden or system
    }
    ++checked;
  }
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(read_all("UNIMARC\\Sch\xC3\xA9" "da.mrc"), "123");
  // Sizes looked up one by one, by name and by the open file, agree with the listing.
  EXPECT_EQ(files_.size_of("UNIMARC\\scheda.mrc"), 5u);
  EXPECT_EQ(files_.size_of("UNIMARC\\sotto"), 0u);
  EXPECT_EQ(files_.size_of("UNIMARC\\manca.mrc"), 0u);
  EXPECT_EQ(files_.open_for_reading("UNIMARC\\Sch\xC3\xA9" "da.mrc")->size(), 3u);
}

TEST_F(FileSystemWindows, OutputsHeldExclusivelyInputsShared) {
  make("scheda.mrc", "abc");
  const std::unique_ptr<ReadableFile> one = files_.open_for_reading("scheda.mrc");
  const std::unique_ptr<ReadableFile> two = files_.open_for_reading("scheda.mrc");
  EXPECT_NE(one, nullptr);
  EXPECT_NE(two, nullptr);  // inputs are shared with other programs

  std::unique_ptr<WritableFile> output = files_.create("000.ISO");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(read_all("000.ISO"), "<cannot open>");  // held while the run lasts
  output->append("one ");
  output->append("two three");
  EXPECT_EQ(output->cut_back(7), FileStatus::Ok);  // a refused write is cut away again
  output->append(".");
  output.reset();
  EXPECT_EQ(read_all("000.ISO"), "one two.");
  make("000.ISO", "de");  // replaces the earlier file
  EXPECT_EQ(read_all("000.ISO"), "de");
  EXPECT_EQ(files_.rename("000.ISO", "000.MRC"), FileStatus::Ok);
  EXPECT_EQ(read_all("000.MRC"), "de");
  EXPECT_EQ(files_.remove("000.MRC"), FileStatus::Ok);
  EXPECT_EQ(files_.remove("000.MRC"), FileStatus::NotFound);
}

// The lock is a hidden file of the folder, opened without sharing: it holds whatever path reaches
// the folder, and it is gone once released.
TEST_F(FileSystemWindows, OneLockPerFolderWhateverThePathAndNothingLeft) {
  // Another run is another process; a thread of this one stands for it.
  const auto other_run = [this](const std::string& folder) {
    FolderLock lock;
    std::thread([&] { lock = files_.lock_folder(folder); }).join();
    return lock;
  };
  FolderLock first = files_.lock_folder(".");
  ASSERT_NE(first.held, nullptr);
  EXPECT_TRUE(other_run(".").busy);
  EXPECT_TRUE(other_run(std::filesystem::current_path().string()).busy);  // another path to it
  EXPECT_FALSE(other_run("UNIMARC").busy);  // another folder, another lock
  const std::vector<FolderEntry> entries = files_.list(".");
  ASSERT_EQ(entries.size(), 2u);
  const FolderEntry& lock_file = entries[0].name == "UNIMARC" ? entries[1] : entries[0];
  EXPECT_EQ(lock_file.name, "CONVELA.LCK");
  EXPECT_TRUE(lock_file.is_hidden);
  first.held.reset();
  EXPECT_NE(other_run(".").held, nullptr);
  EXPECT_EQ(files_.list(".").size(), 1u);  // only UNIMARC
}

// A file whose name Windows keeps for a device is read as the file it is.
TEST_F(FileSystemWindows, DeviceNamesAreFilesInAFolder) {
  for (const char* name : {"AUX.mrc", "COM1", "CON", "NUL", "LPT1.txt", "CONIN$"}) {
    const std::string path = files_.path_in("UNIMARC", name);
    // Made as Linux, an unzip tool or a shared folder makes it: through its whole path.
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    const std::wstring whole = L"\\\\?\\" + std::wstring(folder) + L"\\" + wide_of(path);
    const HANDLE made = CreateFileW(whole.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE) << name;
    DWORD written = 0;
    WriteFile(made, "scheda", 6, &written, nullptr);
    CloseHandle(made);
    auto read = files_.open_for_reading(path);
    ASSERT_NE(read, nullptr) << name;
    char bytes[16] = {};
    EXPECT_EQ(read->read(bytes, sizeof bytes), 6u) << name;
    EXPECT_EQ(std::string(bytes, 6), "scheda") << name;
  }
}

}  // namespace
}  // namespace convela
