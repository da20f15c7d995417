// Once a run has warmed up, converting files allocates nothing on the converting thread: the
// reading, the record conversion, the progress lines, the gathered records and report lines.
// Every real record kept for the tests goes through, the broken ones and the export of several
// records included. The file system stands in for the disk: its own bookkeeping is not counted,
// nor is the reading thread's opening of files (the system's work).
#include <gtest/gtest.h>

#include <memory>

#include "console/plain_display.h"
#include "console/screen_console.h"
#include "console/vt_display.h"
#include "counting_new.h"
#include "run/convela.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "support/test_files.h"

namespace convela {
namespace {

using testing::NotCounted;

// The files written, with the double's own work (its copy of the bytes, its log) not counted.
class UncountedWrites : public FileSystem {
 public:
  explicit UncountedWrites(MemoryFileSystem& files) : files_(files) {}

  std::vector<FolderEntry> list(const std::string& folder) override { return files_.list(folder); }
  std::uint64_t size_of(const std::string& path) override { return files_.size_of(path); }
  std::string path_in(const std::string& folder, const std::string& name) const override {
    return files_.path_in(folder, name);
  }
  FileStatus remove(const std::string& path) override { return files_.remove(path); }
  bool can_be_removed(const std::string& path) override { return files_.can_be_removed(path); }
  bool exists(const std::string& path) const override { return files_.exists(path); }
  std::unique_ptr<WritableFile> create(const std::string& path) override {
    std::unique_ptr<WritableFile> file = files_.create(path);
    if (!file) return file;
    return std::make_unique<Writable>(std::move(file));
  }
  std::unique_ptr<ReadableFile> open_for_reading(const std::string& path) override {
    return files_.open_for_reading(path);
  }
  FileStatus rename(const std::string& from, const std::string& to) override {
    return files_.rename(from, to);
  }
  FileStatus replace(const std::string& from, const std::string& to) override {
    return files_.replace(from, to);
  }
  FileStatus make_folder(const std::string& path) override { return files_.make_folder(path); }
  FolderLock lock_folder(const std::string& folder) override { return files_.lock_folder(folder); }

 private:
  class Writable : public WritableFile {
   public:
    explicit Writable(std::unique_ptr<WritableFile> file) : file_(std::move(file)) {}
    std::size_t append(std::string_view bytes) override {
      const NotCounted disk;
      return file_->append(bytes);
    }
    FileStatus cut_back(std::uint64_t size) override {
      const NotCounted disk;
      return file_->cut_back(size);
    }

   private:
    std::unique_ptr<WritableFile> file_;
  };

  MemoryFileSystem& files_;
};

// A console that counts the allocations from its `from`-th look at the keyboard (one before each
// file, and before each record of a file of several) to its `to`-th. It draws at every look, so
// that the drawing, which otherwise comes about 30 times a second, is counted for certain.
class CountingConsole : public ScreenConsole {
 public:
  CountingConsole(std::vector<Key> keys, std::unique_ptr<Display> display, int from, int to)
      : ScreenConsole(25, 80, std::make_unique<ScriptedKeys>(std::move(keys)), std::move(display)),
        from_(from), to_(to) {}

  bool cancel_requested() override {
    ++looks_;
    if (looks_ == from_) testing::start_counting();
    draw_now();
    if (looks_ == to_) allocations_ = testing::stop_counting();
    return ScreenConsole::cancel_requested();
  }

  int looks() const { return looks_; }
  long long allocations() const { return allocations_; }

 private:
  int from_, to_;
  int looks_ = 0;
  long long allocations_ = -1;
};

std::unique_ptr<Display> plain_display() {
  return std::make_unique<PlainDisplay>([](std::string_view) {}, [](std::string_view) {});
}

std::unique_ptr<Display> terminal_display() {
  return std::make_unique<VtDisplay>([](std::string_view) {}, [](std::string_view) {}, 80);
}

TEST(SteadyState, ConvertingAllocatesNothing) {
  struct Case {
    const char* name;
    Key option;
    std::unique_ptr<Display> (*display)();
  } const cases[] = {
      {"CDS/ISIS, screen sent to a file", Key{KeyCode::Enter, 0}, plain_display},
      {"IsisMarc, in a terminal", Key::character('0'), terminal_display},
  };
  const auto samples = testing::all_samples();
  constexpr int kFiles = 800;
  for (const Case& c : cases) {
    MemoryFileSystem memory;
    for (int i = 0; i < kFiles; ++i) {
      const auto& sample = samples[static_cast<size_t>(i) % samples.size()];
      memory.add_file("UNIMARC", std::to_string(100000 + i) + "-" + sample.filename().string(),
                      testing::numbered(testing::read_file(sample), i));
    }
    UncountedWrites files(memory);
    // Past the first two hundred looks every buffer has grown; the next four hundred are counted.
    CountingConsole console({Key::character('v'), Key{KeyCode::Enter, 0}, c.option},
                            c.display(), 200, 600);
    FixedClock clock(Date{14, 12, 2026}, 30);  // a write every few files
    Platform platform{console, files, clock};
    RunVariables run;
    EXPECT_EQ(CONVELA(run, platform), 0) << c.name;
    ASSERT_GE(console.looks(), 600) << c.name;
    EXPECT_GT(run.TOTMARC, 600) << c.name;
    EXPECT_EQ(console.allocations(), 0) << c.name;
  }
}

}  // namespace
}  // namespace convela
