// The files of the list, read whole in list order by a second thread while the conversion works
// on the ones before them: opening and reading (the system's work) and converting (the program's)
// keep two cores busy. The reading thread hands each file on as soon as it is read, through a
// queue bounded in files and in bytes, so memory stays small.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "text/text.h"

namespace convela {

// One file as it was read: `size` blanks (the size the listing gave) over which the file's bytes
// were read from its first on; `whole` when it yielded all of them. A file above kLargestFile is
// not read at all (an unlisted one, beyond its first kFirstRead bytes), and neither is one too
// large to hold: both give no bytes and are not whole.
struct FileBytes {
  std::uint64_t size = 0;  // as the listing gave it, or as the reading found it
  Text bytes;
  bool whole = false;
};

// Reads a file of the listed size as FileBytes says; `file` is nothing when it could not be opened.
// `first`: the bytes already read from the file's start, which the rest follows. The file is
// read until its size is reached or a read gives nothing.
// `room`: a text whose memory the bytes may take.
FileBytes read_listed_file(ReadableFile* file, std::uint64_t size, std::string_view first = {},
                           Text room = Text());

// Of a file whose size the listing did not give, the reading thread reads the start into a room
// of its own, this large, until the room is full or a read gives nothing: a file smaller than the
// room is then known whole, its size told by its reading, with no look-up of it; a larger one has
// its size looked up and waits for room before the rest is read. A read that gives fewer bytes
// than asked is not taken for the end.
constexpr std::size_t kFirstRead = 64 * 1024;

// How the conversion uses it:
//   ReadAhead files(file_system, "UNIMARC", names, sizes);  // the reading starts at once
//   files.set_while_waiting([&] { check_cancel(...); });    // the cancel keys, while a file is slow
//   for (each listed file, in list order)
//     FileBytes file = files.next();                         // waits until it is read
//   // going out of scope stops the reading (a file being read is finished first)
class ReadAhead {
 public:
  // A size the listing did not give: the reading learns it (read_unlisted_file).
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

  // The next file of the list, waiting until it is read. Called at most once for each listed
  // file, always from the same thread. A file the reading could not hold (no memory left for it)
  // comes back empty and not whole.
  FileBytes next();
  // A file's bytes the conversion is done with: their room serves a later file. Called from the
  // thread that calls next().
  void give_back(Text&& bytes);
  // What the conversion does every tenth of a second while it waits for a file that is slow to
  // read (a network folder): look at the cancel keys, which may end the wait by an exception.
  void set_while_waiting(std::function<void()> look) { while_waiting_ = std::move(look); }

  // How far ahead the reading goes: this many files read and not yet taken, holding at most this
  // many bytes. The file that the conversion takes next is read whatever its size.
  static constexpr std::size_t kAheadFiles = 64;
  static constexpr std::size_t kAheadBytes = 256 * 1024;
  // While a file is slow to read, the conversion looks at the keyboard this often.
  static constexpr std::chrono::milliseconds kLookWhileWaiting{100};
  // A conversion waiting for files is woken once this many are ready (or half the bytes the
  // queue holds, or the list's last file, or before the reading waits for room itself), not for
  // each: where the reading of a local disk is the slower, each wake-up would cost both threads a
  // system call a file. A file that took kSlowFile or more to read (a network share) is handed on
  // at once, so that the progress lines keep pace with a slow disk; and whatever is ready is
  // taken at the conversion's next look, within kLookWhileWaiting.
  static constexpr std::size_t kWakeAfterFiles = 16;
  static constexpr std::chrono::microseconds kSlowFile{1000};

 private:
  // A file read and not yet taken, with the bytes counted for it in held_bytes_.
  struct ReadyFile {
    FileBytes file;
    std::size_t held = 0;
  };

  // The reading thread: opens each file in list order, waits until there is room for it, reads
  // it and hands it on.
  void reading_thread();
  // Reads file `i`: opened, then read once there is room for its bytes, which are counted in
  // `held`; a file whose size the listing did not give has its start read first (into
  // first_room_), which tells its size or that it is larger. False when the reading was stopped.
  bool read_file(std::size_t i, std::size_t& held);
  // Waits until a file of `bytes` may be held, and counts them in `held`; gives a room given
  // back, where there is one. False when the reading was stopped.
  bool wait_for_room(std::size_t bytes, std::size_t& held, Text& room);
  // Waits until a file is ready (or the reading failed), and takes every file ready into
  // taken_. Called by the conversion.
  void take_ready_files();
  // Hands file `i` of the list on to the conversion; `slow`: it took kSlowFile or more to read.
  void hand_on(ReadyFile file, std::size_t i, bool slow);
  // Whether a file of `bytes` may be read now. Called with the mutex held.
  bool room_for(std::size_t bytes) const;

  FileSystem& files_;
  const Text folder_;
  const std::vector<Text>& names_;
  const std::vector<std::uint64_t> sizes_;

  // Why the two threads always go on: the reading waits only while the queue is not empty, so the
  // conversion has a file to take, and wakes it before it does; the conversion waits only until
  // the queue is not empty (woken, or at its next look), so the reading has room for the next
  // file, whatever its size; each wakes the other when that changes.
  std::mutex mutex_;
  std::condition_variable room_made_;   // the conversion took a file, or the reading must stop
  std::condition_variable file_ready_;  // a file was handed on, or the reading failed
  std::vector<ReadyFile> ready_;        // read and not yet taken, in list order
  std::vector<Text> spare_;             // rooms given back, for the reading to read into
  std::size_t held_bytes_ = 0;          // their bytes, and those of the file being read

  bool reader_waits_ = false;           // for room, for a file of reader_needs_ bytes
  std::size_t reader_needs_ = 0;
  bool conversion_waits_ = false;       // for the next file
  bool failed_ = false;                 // no memory left even to hand on an empty file
  // Set with the mutex held, so that no wait misses it; looked at without it before a file is
  // opened.
  std::atomic<bool> stop_ = false;

  // The conversion's own: the files it took at once, given out from next_taken_ on. They are no
  // longer counted in the queue's bounds, which so hold for the files the reading has ahead of
  // those: the two together hold at most twice the queue's bytes. And the rooms it gave back.
  std::vector<ReadyFile> taken_;
  std::size_t next_taken_ = 0;
  std::size_t given_out_ = 0;  // files next() has given out
  std::vector<Text> given_back_;
  std::function<void()> while_waiting_;
  Text first_room_;  // the reading thread's own: where each unlisted file's first read goes
  Text path_;        // the reading thread's own: the path of the file being read
  std::thread reader_;  // started last, once everything it uses is in place
};

}  // namespace convela
