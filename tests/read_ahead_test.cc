#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "run/read_ahead.h"
#include "run/stated_length_check.h"
#include "support/memory_file_system.h"

namespace convela {
namespace {

// A folder of `count` files whose bytes tell their number.
std::vector<Text> make_folder(MemoryFileSystem& fs, int count, size_t size = 10) {
  std::vector<Text> names;
  for (int i = 0; i < count; ++i) {
    names.push_back("f" + std::to_string(i));
    std::string bytes = std::to_string(i);
    bytes.resize(size, '.');
    fs.add_file("UNIMARC", names.back(), bytes);
  }
  return names;
}

std::vector<std::uint64_t> listed_sizes(MemoryFileSystem& fs) {
  std::vector<std::uint64_t> sizes;
  for (const FolderEntry& e : fs.list("UNIMARC")) {
    sizes.push_back(e.size_known ? e.size : ReadAhead::kSizeToLookUp);
  }
  return sizes;
}

// What `count` says once the reading stops on its own (unchanged for a tenth of a second): it stops
// only for want of room.
template <typename Count>
auto when_settled(Count count) {
  auto seen = count();
  for (int unchanged = 0; unchanged < 20;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = count();
    unchanged = now == seen ? unchanged + 1 : 0;
    seen = now;
  }
  return seen;
}

// How many files the reading has opened, and how many bytes it has read, once it stops.
std::size_t opened_when_settled(const MemoryFileSystem& fs) {
  return when_settled([&] { return fs.opens(); });
}
std::uint64_t read_when_settled(const MemoryFileSystem& fs) {
  return when_settled([&] { return fs.bytes_read(); });
}

// Every kind of file the listing can give, read in list order, whether its size came with the
// listing or is learnt at its turn. Where the listing gives none, `set_listed_size` stands for what
// a look-up of the open file's size would say.
TEST(ReadAhead, GivesEachFileInListOrderAsLeggiReadsIt) {
  const std::string large(kFirstRead + 10, 'L');  // more than the first read takes
  struct Expected {
    std::uint64_t size;
    std::string bytes;
    bool whole;
  };
  for (const bool sizes_looked_up : {false, true}) {
    MemoryFileSystem fs;
    if (sizes_looked_up) fs.leave_sizes_to_look_up();
    fs.add_file("UNIMARC", "buono", "01234");
    fs.add_file("UNIMARC", "vuoto", "");
    fs.add_file("UNIMARC", "chiuso", "abc");  // cannot be opened: its size, blanks
    fs.fail_open("UNIMARC/chiuso");
    fs.add_file("UNIMARC", "accorciato", "xy");  // the size given says more than it holds
    fs.set_listed_size("UNIMARC/accorciato", 4);
    fs.add_file("UNIMARC", "enorme", "z");  // above the largest file: never read
    fs.set_listed_size("UNIMARC/enorme", kLargestFile + 1);
    fs.add_file("UNIMARC", "grande", large);
    fs.add_file("UNIMARC", "grande accorciato", large);
    fs.set_listed_size("UNIMARC/grande accorciato", large.size() + 5);
    fs.add_file("UNIMARC", "grande enorme", large);
    fs.set_listed_size("UNIMARC/grande enorme", kLargestFile + 1);
    std::vector<Text> names = {"buono", "vuoto", "chiuso", "accorciato", "enorme",
                               "grande", "grande accorciato", "grande enorme"};
    for (const Text& name : make_folder(fs, 300)) names.push_back(name);

    ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
    std::vector<Expected> expected = {
        {5, "01234", true}, {0, "", true}, {3, "   ", false}, {4, "xy  ", false},
        {kLargestFile + 1, "", false}, {large.size(), large, true},
        {large.size() + 5, large + "     ", false}, {kLargestFile + 1, "", false}};
    if (sizes_looked_up) {
      // A file smaller than the first read is what that read gives: no look-up says otherwise.
      expected[3] = {2, "xy", true};
      expected[4] = {1, "z", true};
    }
    for (const Expected& e : expected) {
      const FileBytes read = files.next();
      EXPECT_EQ(read.size, e.size) << sizes_looked_up;
      EXPECT_EQ(read.bytes, e.bytes) << sizes_looked_up;
      EXPECT_EQ(read.whole, e.whole) << sizes_looked_up;
    }
    for (int i = 0; i < 300; ++i) {
      const FileBytes read = files.next();
      ASSERT_EQ(read.bytes.substr(0, read.bytes.find('.')), std::to_string(i));
      ASSERT_TRUE(read.whole);
    }
    // Nothing of a file above the largest is read, beyond the first read of one whose size the
    // listing did not give.
    EXPECT_EQ(fs.bytes_read(), sizes_looked_up ? 5u + 2u + 1u + 2 * large.size() + kFirstRead + 3000u
                                               : 5u + 2u + 2 * large.size() + 3000u);
    // Where the listing gave no sizes, only the file that could not be opened and the three
    // larger than the first read had theirs looked up.
    EXPECT_EQ(fs.size_look_ups(), sizes_looked_up ? 4u : 0u);
  }
}

// A file whose size the listing did not give is opened, read until a read gives nothing (which
// tells its size, with no look-up) and closed.
TEST(ReadAhead, AnUnlistedFileIsReadToItsEndAndClosed) {
  MemoryFileSystem fs;
  fs.leave_sizes_to_look_up();
  fs.add_file("UNIMARC", "a", "scheda");
  const std::vector<Text> names = {"a"};
  {
    ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
    EXPECT_EQ(files.next().bytes, "scheda");
  }
  EXPECT_EQ(fs.log(), (std::vector<std::string>{"list UNIMARC", "open UNIMARC/a", "read UNIMARC/a",
                                                 "read UNIMARC/a", "close UNIMARC/a"}));
}

// A file system that gives a file in pieces (a network share) never has a file judged by fewer
// bytes than it holds: at every size around the first read's room, listed or not.
TEST(ReadAhead, ShortReadsAreNotTheEnd) {
  std::vector<size_t> sizes = {0, 1, 999, 1000, 1001, 4097};
  for (size_t size = kFirstRead - 2; size <= kFirstRead + 2; ++size) sizes.push_back(size);
  sizes.push_back(2 * kFirstRead + 17);
  for (const size_t piece : {size_t{1000}, size_t{4096}, kFirstRead - 1}) {
    for (const bool sizes_looked_up : {false, true}) {
      MemoryFileSystem fs;
      fs.give_reads_of_at_most(piece);
      if (sizes_looked_up) fs.leave_sizes_to_look_up();
      std::vector<Text> names;
      std::vector<std::string> contents;
      for (const size_t size : sizes) {
        names.push_back("f" + std::to_string(size));
        contents.emplace_back(size, '\0');
        for (size_t k = 0; k < size; ++k) contents.back()[k] = static_cast<char>('a' + (k * 7 + size) % 26);
        fs.add_file("UNIMARC", names.back(), contents.back());
      }
      ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
      for (size_t k = 0; k < sizes.size(); ++k) {
        const FileBytes read = files.next();
        EXPECT_EQ(read.size, sizes[k]) << piece << " " << sizes_looked_up;
        EXPECT_TRUE(read.whole) << sizes[k] << " in pieces of " << piece;
        EXPECT_TRUE(read.bytes == contents[k]) << sizes[k] << " in pieces of " << piece;
      }
    }
  }
}

// Large files whose sizes the listing did not give: the reading holds one file besides the one
// taken, and of the next only its start, whatever their sizes.
TEST(ReadAhead, HoldsAtMostOneLargeFileAhead) {
  const size_t size = 4 * ReadAhead::kAheadBytes;
  MemoryFileSystem fs;
  fs.leave_sizes_to_look_up();
  const std::vector<Text> names = make_folder(fs, 4, size);
  ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
  // The first is read (nothing waits to be taken), of the second only its start.
  EXPECT_EQ(read_when_settled(fs), size + kFirstRead);
  FileBytes taken = files.next();
  EXPECT_EQ(taken.bytes.size(), size);
  // The one taken is being converted: the second is read, of the third only its start.
  EXPECT_EQ(read_when_settled(fs), 2 * size + kFirstRead);
  for (int i = 1; i < 4; ++i) {
    taken = files.next();
    ASSERT_TRUE(taken.whole);
    ASSERT_EQ(taken.bytes.substr(0, 1), std::to_string(i));
  }
}

// Nothing taken: the reading stops a bounded way ahead, in files and in bytes, and a file larger
// than that bound waits until the conversion asks for it.
TEST(ReadAhead, ReadsOnlyABoundedWayAhead) {
  {
    MemoryFileSystem fs;
    const std::vector<Text> names = make_folder(fs, 1000);
    ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
    EXPECT_LE(opened_when_settled(fs), ReadAhead::kAheadFiles + 1);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(files.next().whole);
  }
  {
    MemoryFileSystem fs;
    const size_t size = ReadAhead::kAheadBytes / 4;
    const std::vector<Text> names = make_folder(fs, 40, size);
    ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
    EXPECT_LE(opened_when_settled(fs), 5u);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(files.next().bytes.size(), size);
  }
  {
    MemoryFileSystem fs;
    fs.add_file("UNIMARC", "piccolo", "1");
    fs.add_file("UNIMARC", "grande", std::string(ReadAhead::kAheadBytes + 1, 'g'));
    const std::vector<Text> names = {"piccolo", "grande"};
    ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
    EXPECT_EQ(opened_when_settled(fs), 2u);  // the large file opened, and not read
    EXPECT_EQ(fs.bytes_read(), 1u);
    EXPECT_EQ(files.next().bytes, "1");
    EXPECT_EQ(files.next().bytes.size(), ReadAhead::kAheadBytes + 1);
  }
}

// A run cancelled half-way lets the reading go: it stops, closes what it opened and is waited for.
TEST(ReadAhead, StopsWhenLetGoHalfWay) {
  MemoryFileSystem fs;
  const std::vector<Text> names = make_folder(fs, 5000);
  {
    ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(files.next().whole);
  }
  EXPECT_TRUE(fs.open_handles().empty());
  EXPECT_LT(fs.bytes_read(), 5000u * 10u);
}


// A file system as slow as a far network share: each file takes a while to open.
class SlowFileSystem : public MemoryFileSystem {
 public:
  std::unique_ptr<ReadableFile> open_for_reading(const std::string& path) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return MemoryFileSystem::open_for_reading(path);
  }
};

// On a slow disk each file reaches the waiting conversion soon after it was read, not once a
// handful has gathered: the progress lines and the cancel keys keep pace with the disk.
TEST(ReadAhead, SlowDiskHandsEachFileOnAtOnce) {
  SlowFileSystem fs;
  const std::vector<Text> names = make_folder(fs, 12);
  ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
  ASSERT_TRUE(files.next().whole);
  ASSERT_TRUE(files.next().whole);
  // Handed on together, the second file would come only once all twelve were opened.
  EXPECT_LE(fs.opens(), 4u);
}


// A file that takes a second to open, as on a network share that hesitates.
class HesitatingFileSystem : public MemoryFileSystem {
 public:
  explicit HesitatingFileSystem(std::string name = "f1") : name_(std::move(name)) {}
  std::unique_ptr<ReadableFile> open_for_reading(const std::string& path) override {
    if (path.ends_with(name_)) std::this_thread::sleep_for(std::chrono::seconds(1));
    return MemoryFileSystem::open_for_reading(path);
  }

 private:
  std::string name_;
};

// Files read quickly are handed on together; those read before a file that hesitates are not
// kept back by it: the conversion takes them at its next look, while the slow one is read.
TEST(ReadAhead, FilesReadBeforeOneThatHesitatesAreTakenWithoutWaitingForIt) {
  HesitatingFileSystem fs("f5");
  const std::vector<Text> names = make_folder(fs, 8);
  ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(files.next().bytes, std::to_string(i) + std::string(9, '.'));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
  for (int i = 5; i < 8; ++i) ASSERT_TRUE(files.next().whole);
}

// The bytes of a file the conversion is done with are given back, and their room serves later
// files: each file still holds its own bytes, whatever size came before it; a large file's room
// is not kept.
TEST(ReadAhead, RoomsGivenBackServeLaterFiles) {
  MemoryFileSystem fs;
  std::vector<Text> names;
  for (int i = 0; i < 600; ++i) {
    names.push_back("f" + std::to_string(i));
    fs.add_file("UNIMARC", names.back(), std::string(i % 7 == 0 ? 3000 : i % 3 == 0 ? 70000 : 40 + i, char('a' + i % 26)));
  }
  ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
  size_t reused = 0;
  for (int i = 0; i < 600; ++i) {
    FileBytes file = files.next();
    ASSERT_TRUE(file.whole) << i;
    ASSERT_EQ(file.bytes, std::string(i % 7 == 0 ? 3000 : i % 3 == 0 ? 70000 : 40 + i, char('a' + i % 26))) << i;
    // A small file read into the room of a larger one before it: a room given back, not a new one.
    if (file.bytes.size() < 700 && file.bytes.capacity() >= 3000) ++reused;
    ASSERT_LT(file.bytes.capacity(), 70000u + (file.bytes.size() == 70000 ? 70000u : 0u)) << i;
    files.give_back(std::move(file.bytes));
  }
  EXPECT_GT(reused, 10u);
}

struct Stop {};

// While a file is slow to read, the conversion looks at the keyboard every tenth of a second: a
// cancel key ends the wait at once, not when the file has come.
TEST(ReadAhead, CancelKeysLookedAtWhileAFileIsSlow) {
  HesitatingFileSystem fs;
  const std::vector<Text> names = make_folder(fs, 3);
  ReadAhead files(fs, "UNIMARC", names, listed_sizes(fs));
  int looks = 0;
  files.set_while_waiting([&looks] {
    if (++looks == 2) throw Stop{};
  });
  ASSERT_TRUE(files.next().whole);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(files.next(), Stop);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
  EXPECT_EQ(looks, 2);
}

}  // namespace
}  // namespace convela
