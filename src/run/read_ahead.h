// The files of the list, read whole in list order by a second thread while the conversion works
// on the ones before them: opening and reading (the system's work) and converting (the program's)
// keep two cores busy, and when the conversion catches up it reads files too. The reading keeps
// only a few files ahead, so memory stays small.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

namespace convela {

// No download of records is this large: a file above it is not read at all, so a stray huge file
// never makes memory grow.
constexpr std::uint64_t kLargestFile = 256ull * 1024 * 1024;

// One file as it was read: `size` blanks (the size the listing gave) over which the file's bytes
// were read from its first on; `whole` when it yielded all of them. A file above kLargestFile is
// not read at all, and neither is one too large to hold: both give no bytes and are not whole.
struct FileBytes {
  std::uint64_t size = 0;  // as the listing gave it, or as it was looked up at the file's turn
  Text bytes;
  bool whole = false;
};

// Reads a file of the listed size as FileBytes says; `file` is nothing when it could not be opened.
FileBytes read_listed_file(ReadableFile* file, std::uint64_t size);

class ReadAhead {
 public:
  // A size the listing did not give: it is looked up when the file is opened.
  static constexpr std::uint64_t kSizeToLookUp = ~std::uint64_t{0};

  // Starts reading `names` from `folder` of `files`, with the sizes the listing gave. The file
  // system and the names must outlive this object, and the names stay as they are meanwhile.
  ReadAhead(FileSystem& files, const Text& folder, const std::vector<Text>& names,
            std::vector<std::uint64_t> sizes);
  ReadAhead(FileSystem&, const Text&, std::vector<Text>&&, std::vector<std::uint64_t>) = delete;
  // Stops the reading (a file being read is finished first) and waits for it.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next file of the list. Called at most once for each listed file, always from the same
  // thread. While that file is still being read, the caller reads later files of the list itself
  // rather than wait idle, so that both threads share the reading. A file the reading could not
  // hold (no memory left for it) comes back empty and not whole.
  FileBytes next();

  // How far ahead the reading goes: this many files, and this many bytes. A file that would go
  // past the bytes is opened and read only once the conversion asks for it, so that no more than
  // one such file is held at a time.
  static constexpr std::size_t kAheadFiles = 64;
  static constexpr std::size_t kAheadBytes = 256 * 1024;
  // Once that far ahead, the second thread goes on only when this many files can be read again, so
  // that the two threads seldom have to wake each other.
  static constexpr std::size_t kReadAgainTogether = 16;

 private:
  // One listed file on its way: claimed by one of the threads, then read, or opened and left to
  // be read at its turn when there was no room for its bytes.
  enum class Stage { Unclaimed, Claimed, Read, Opened };
  struct Slot {
    Stage stage = Stage::Unclaimed;
    FileBytes file;
    std::unique_ptr<ReadableFile> opened;  // Stage::Opened: the file, not yet read
    std::size_t held = 0;                  // its bytes, counted in held_bytes_
  };

  void read_all();
  // Claims the next file of the list when there is a slot for it; its index, or nothing. Called
  // with the mutex held.
  std::optional<std::size_t> claim();
  // Opens and reads claimed file `i`. The second thread waits for room for its bytes; the
  // conversion's thread, which alone makes room, leaves a file without room opened instead.
  void read_claimed(std::size_t i, bool may_wait);
  // Whether file `i`, of `bytes` bytes, may be read now. Called with the mutex held.
  bool room_for(std::size_t i, std::size_t bytes) const;
  // Whether the second thread, waiting for a slot or for room, may go on. Called with the mutex held.
  bool reader_may_go_on() const;
  // Wakes the waiting second thread once it may go on: the conversion asked for a file or took one.
  // Called with the mutex held.
  void wake_reader_when_it_may_go_on();
  Slot& slot(std::size_t i) { return slots_[i % kAheadFiles]; }

  FileSystem& files_;
  const Text folder_;
  const std::vector<Text>& names_;
  const std::vector<std::uint64_t> sizes_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;     // file i in slots_[i % kAheadFiles]
  std::size_t claimed_ = 0;     // files claimed for reading, from the first on
  std::size_t taken_ = 0;       // files given to the conversion, from the first on
  std::size_t held_bytes_ = 0;  // bytes read, or being read, and not yet given to the conversion
  bool conversion_asks_ = false;  // the conversion wants file taken_
  bool conversion_waits_ = false;
  bool reader_waits_ = false;
  std::optional<std::size_t> reader_wants_room_;  // the bytes the waiting second thread needs
  std::size_t reader_file_ = 0;                   // and for which file
  bool stop_ = false;

  std::thread reader_;  // started last, once everything it uses is in place
};

}  // namespace convela
