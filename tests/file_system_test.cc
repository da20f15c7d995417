// The same cases on the POSIX file system (in a temporary folder) and the in-memory one, so that
// the one the tests drive cannot drift from the real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/file_system_posix.h"
#include "platform/memory_file_system.h"

namespace convela {
namespace {

// Runs each test body twice, against a real temporary folder or against the in-memory file system,
// chosen by the bool parameter. SetUp gives both the same starting tree, a subfolder inside
// UNIMARC and an empty folder, and leaves the chosen implementation in files_. The tests then work
// only through that interface, with relative paths, so the POSIX case depends on the working
// directory being the temporary folder for the whole test.
class FileSystemContract : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      // mkdtemp writes the chosen name over the six X's, so this must be a writable array, not a
      // pointer to a literal.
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
  // The working directory is process-wide: it goes back first, so that later tests don't start in
  // a deleted folder.
  void TearDown() override {
    if (GetParam()) {
      std::filesystem::current_path(previous_);
      std::filesystem::remove_all(dir_);
    }
  }
  // Creates a file with these bytes through the interface.
  void make(const std::string& path, const std::string& bytes) {
    const FileHandle f = files_->create(path);
    ASSERT_NE(f, kNoFile);
    EXPECT_EQ(files_->append(f, bytes), FileStatus::Ok);
    files_->close(f);
  }
  // Returns at most n bytes: the buffer is cut to the count read, so a two-byte file read with n =
  // 100 gives two bytes. A failed open gives a marker text, which the tests compare like any
  // content.
  std::string read_all(const std::string& path, size_t n) {
    const FileHandle f = files_->open_for_reading(path);
    if (f == kNoFile) return "<cannot open>";
    std::string bytes(n, ' ');
    bytes.resize(files_->read(f, bytes.data(), n));
    files_->close(f);
    return bytes;
  }

  std::unique_ptr<FileSystem> files_;
  std::filesystem::path dir_, previous_;
};

TEST_P(FileSystemContract, CreateAppendReadRenameRemove) {
  make("000.ISO", "abc");
  make("000.ISO", "de");  // replaces the earlier file
  EXPECT_EQ(read_all("000.ISO", 100), "de");
  EXPECT_EQ(read_all("000.ISO", 1), "d");
  const FileHandle f = files_->create("REPORT.TXT");
  files_->append(f, "one ");
  files_->append(f, "two");
  files_->close(f);
  EXPECT_EQ(read_all("REPORT.TXT", 100), "one two");
  EXPECT_EQ(files_->rename("000.ISO", "000.MRC"), FileStatus::Ok);
  EXPECT_EQ(read_all("000.ISO", 10), "<cannot open>");
  EXPECT_EQ(read_all("000.MRC", 10), "de");
  EXPECT_EQ(files_->remove("000.MRC"), FileStatus::Ok);
  EXPECT_EQ(files_->remove("000.MRC"), FileStatus::NotFound);
  EXPECT_EQ(files_->rename("000.MRC", "x"), FileStatus::NotFound);
  // The null buffer is harmless only if the handle is refused before anything is stored.
  EXPECT_EQ(files_->read(kNoFile, nullptr, 10), 0u);
  EXPECT_EQ(files_->append(kNoFile, "x"), FileStatus::Failed);
}

TEST_P(FileSystemContract, ListingGivesNamesSizesAndKinds) {
  EXPECT_TRUE(files_->list("MANCA").empty());
  EXPECT_TRUE(files_->list("vuota").empty());
  make(files_->path_in("UNIMARC", "scheda.mrc"), "12345");
  make(files_->path_in("UNIMARC", ".nascosto"), "1");
  const std::vector<FolderEntry> entries = files_->list("UNIMARC");
  // Stops here on a wrong count; the loop then accepts the three entries in whatever order they
  // come.
  ASSERT_EQ(entries.size(), 3u);
  for (const FolderEntry& e : entries) {
    if (e.name == "scheda.mrc") {
      EXPECT_EQ(e.size, 5u);
      EXPECT_FALSE(e.is_folder || e.is_hidden || e.is_special);
    } else if (e.name == "sotto") {
      EXPECT_TRUE(e.is_folder);
    } else {
      EXPECT_EQ(e.name, ".nascosto");
      EXPECT_TRUE(e.is_hidden);
    }
  }
  // POSIX lets a folder be opened read-only, so the implementation has to refuse it itself.
  EXPECT_EQ(read_all(files_->path_in("UNIMARC", "sotto"), 10), "<cannot open>");
}

INSTANTIATE_TEST_SUITE_P(PosixAndMemory, FileSystemContract, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

}  // namespace
}  // namespace convela
