// The files of the list, read whole in list order by a second thread while the conversion works
// on the ones before them: opening and reading (the system's work) and converting (the program's)
// each keep a core busy. The reading keeps only a few files ahead, so memory stays small.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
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

  // The next file of the list, waiting for it when it has not been read yet. Called at most once
  // for each listed file. Should the reading itself fail (no memory left for it), the files it
  // could not hand on come back empty and not whole.
  FileBytes next();

  // How far ahead the reading goes: this many files, and this many bytes. A larger file is read
  // only once the conversion waits for it, so that no more than one is held at a time. The files
  // read are handed on a few at a time, so that the two threads seldom wait for each other.
  static constexpr std::size_t kAheadFiles = 64;
  static constexpr std::size_t kAheadBytes = 256 * 1024;
  static constexpr std::size_t kHandedOnTogether = 16;
  // Files read are not held back longer than this while the conversion waits for them, so that a
  // slow disk delays neither the progress lines nor the look at the cancel keys.
  static constexpr std::chrono::milliseconds kLongestHold{10};

 private:
  void read_all();
  // Whether file `i`, of `size` bytes, may be read now, with `read` files of `read_bytes` bytes
  // read and not yet handed on. Called with the mutex held.
  bool room_for(std::uint64_t size, const std::deque<FileBytes>& read, std::size_t read_bytes) const;
  // Hands the files read on to the conversion. Called with the mutex held.
  void hand_on(std::deque<FileBytes>& read, std::size_t& read_bytes);

  FileSystem& files_;
  const Text folder_;
  const std::vector<Text>& names_;
  const std::vector<std::uint64_t> sizes_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<FileBytes> ready_;  // handed on, not yet taken, in list order
  std::size_t ready_bytes_ = 0;
  std::atomic<bool> waiting_{false};  // the conversion waits for the next file
  bool reader_waits_ = false;         // the reading waits for room
  bool finished_ = false;             // the reading has ended, all files read or not
  bool stop_ = false;

  std::deque<FileBytes> taken_;  // the conversion's own: taken from ready_, in list order

  std::thread reader_;  // started last, once everything it uses is in place
};

}  // namespace convela
