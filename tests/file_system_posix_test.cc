// The same cases on the POSIX file system (in a temporary folder) and the in-memory one, so that
// the one the tests drive cannot drift from the real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/file_system_posix.h"
#include "support/memory_file_system.h"

namespace convela {
namespace {

class FileSystemPosix : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      char pattern[] = "/tmp/convela-fs-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      dir_ = pattern;
      std::filesystem::create_directories(dir_ / "UNIMARC" / "sotto");
      std::filesystem::create_directories(dir_ / "vuota");
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(dir_);
      files_ = std::make_unique<PosixFileSystem>();
    } else {
      auto memory = std::make_unique<MemoryFileSystem>();
      memory->add_folder("UNIMARC", "sotto");
      memory->add_folder("", "vuota");
      files_ = std::move(memory);
    }
  }
  void TearDown() override {
    if (GetParam()) {
      std::filesystem::current_path(previous_);
      std::filesystem::remove_all(dir_);
    }
  }
  // Creates a file with these bytes through the interface.
  void make(const std::string& path, const std::string& bytes) {
    const std::unique_ptr<WritableFile> f = files_->create(path);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->append(bytes), bytes.size());
  }
  std::string read_all(const std::string& path, size_t n) {
    const std::unique_ptr<ReadableFile> f = files_->open_for_reading(path);
    if (f == nullptr) return "<cannot open>";
    std::string bytes(n, ' ');
    bytes.resize(f->read(bytes.data(), n));
    return bytes;
  }

  std::unique_ptr<FileSystem> files_;
  std::filesystem::path dir_, previous_;
};

TEST_P(FileSystemPosix, CreateAppendReadRenameRemove) {
  make("000.ISO", "abc");
  make("000.ISO", "de");  // replaces the earlier file
  EXPECT_EQ(read_all("000.ISO", 100), "de");
  EXPECT_EQ(read_all("000.ISO", 1), "d");
  {
    const std::unique_ptr<WritableFile> f = files_->create("REPORT.TXT");
    ASSERT_NE(f, nullptr);
    f->append("one ");
    f->append("two three");
    EXPECT_EQ(f->cut_back(7), FileStatus::Ok);  // a refused write is cut away again
    f->append(".");
  }
  EXPECT_EQ(read_all("REPORT.TXT", 100), "one two.");
  EXPECT_EQ(files_->rename("000.ISO", "000.MRC"), FileStatus::Ok);
  EXPECT_EQ(read_all("000.ISO", 10), "<cannot open>");
  EXPECT_EQ(read_all("000.MRC", 10), "de");
  EXPECT_EQ(files_->remove("000.MRC"), FileStatus::Ok);
  EXPECT_EQ(files_->remove("000.MRC"), FileStatus::NotFound);
  EXPECT_EQ(files_->rename("000.MRC", "x"), FileStatus::NotFound);
}

// The reading writes each file's path into one room: what the room held before is gone.
TEST_P(FileSystemPosix, APathWrittenIntoARoomIsThePathMade) {
  std::string path = "UNIMARC/un-nome-molto-piu-lungo-di-quello-dopo.mrc";
  for (const std::string name : {"b.mrc", "scheda-0001.mrc", ""}) {
    files_->write_path_in("UNIMARC", name, path);
    EXPECT_EQ(path, files_->path_in("UNIMARC", name));
  }
}

TEST_P(FileSystemPosix, ListingGivesNamesSizesAndKinds) {
  EXPECT_TRUE(files_->list("MANCA").empty());
  EXPECT_TRUE(files_->list("vuota").empty());
  make(files_->path_in("UNIMARC", "scheda.mrc"), "12345");
  make(files_->path_in("UNIMARC", ".nascosto"), "1");
  const std::vector<FolderEntry> entries = files_->list("UNIMARC");
  ASSERT_EQ(entries.size(), 3u);
  for (const FolderEntry& e : entries) {
    if (e.name == "scheda.mrc") {
      // Given by the listing, or looked up when the file's turn comes.
      EXPECT_EQ(e.size_known ? e.size : files_->size_of(files_->path_in("UNIMARC", e.name)), 5u);
      EXPECT_FALSE(e.is_folder || e.is_hidden || e.is_special);
    } else if (e.name == "sotto") {
      EXPECT_TRUE(e.is_folder);
    } else {
      EXPECT_EQ(e.name, ".nascosto");
      EXPECT_TRUE(e.is_hidden);
    }
  }
  EXPECT_EQ(files_->size_of(files_->path_in("UNIMARC", "sotto")), 0u);
  EXPECT_EQ(files_->size_of(files_->path_in("UNIMARC", "manca.mrc")), 0u);
  // A folder is never taken up; should one be opened all the same, it reads no byte.
  const std::string folder = read_all(files_->path_in("UNIMARC", "sotto"), 10);
  EXPECT_TRUE(folder == "<cannot open>" || folder.empty()) << folder;
}

INSTANTIATE_TEST_SUITE_P(PosixAndMemory, FileSystemPosix, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

}  // namespace
}  // namespace convela
