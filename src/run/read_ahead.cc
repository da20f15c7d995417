#include "run/read_ahead.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "run/stated_length_check.h"

namespace convela {

namespace {

// What the start of a file whose size the listing did not give told.
struct FirstRead {
  std::size_t bytes = 0;  // in the room, from the file's start
  bool at_end = false;    // a read gave nothing: the file is those bytes
  bool failed = false;    // a read failed
};

// The start of the open file, read into `room` (kFirstRead bytes) until the room is full or a
// read gives nothing. No memory for the room: std::bad_alloc.
FirstRead read_file_start(ReadableFile& file, Text& room) {
  if (room.size() < kFirstRead) room.resize(kFirstRead);
  FirstRead start;
  while (start.bytes < kFirstRead) {
    const ReadableFile::Piece piece = file.read_once(room.data() + start.bytes, kFirstRead - start.bytes);
    if (piece.failed) {
      start.failed = true;
      return start;
    }
    if (piece.bytes == 0) {
      start.at_end = true;
      return start;
    }
    start.bytes += piece.bytes;
  }
  return start;
}

}  // namespace

FileBytes read_listed_file(ReadableFile* file, std::uint64_t size, std::string_view first, Text room) {
  FileBytes read;
  read.size = size;
  if (size > kLargestFile) return read;
  read.bytes = std::move(room);
  try {
    const std::size_t start = std::min<std::uint64_t>(first.size(), size);
    // The bytes read already, then blanks for the rest (a file that yields fewer keeps them).
    read.bytes.assign(first.data(), start);
    read.bytes.resize(static_cast<std::size_t>(size), ' ');
    std::size_t done = start;
    // A read that gives fewer bytes than asked is not the end: only one that gives none is.
    while (file != nullptr && done < read.bytes.size()) {
      const std::size_t got = file->read(read.bytes.data() + done, read.bytes.size() - done);
      if (got == 0) break;
      done += got;
    }
    read.whole = done == read.bytes.size();
  } catch (const std::bad_alloc&) {  // a file too large to hold in memory: not a record
    Text().swap(read.bytes);
  } catch (const std::length_error&) {
    Text().swap(read.bytes);
  }
  return read;
}

ReadAhead::ReadAhead(FileSystem& files, const Text& folder, const std::vector<Text>& names,
                     std::vector<std::uint64_t> sizes)
    : files_(files), folder_(folder), names_(names), sizes_(std::move(sizes)) {
  // Made here, once: the queues and the buffers only change hands from here on, so that neither
  // thread frees memory the other took (which would make them wait for each other's heap).
  ready_.reserve(kAheadFiles);
  taken_.reserve(kAheadFiles);
  spare_.reserve(kAheadFiles);
  given_back_.reserve(kAheadFiles);
  reader_ = std::thread([this] { reading_thread(); });
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  room_made_.notify_one();
  reader_.join();
}

bool ReadAhead::room_for(std::size_t bytes) const {
  // Nothing waiting to be taken: the file is the one the conversion takes next, read whatever
  // its size.
  if (stop_ || ready_.empty()) return true;
  return ready_.size() < kAheadFiles && held_bytes_ + bytes <= kAheadBytes;
}

bool ReadAhead::read_file(std::size_t i, std::size_t& held) {
  if (stop_) return false;
  const auto began = std::chrono::steady_clock::now();
  files_.write_path_in(folder_, names_[i], path_);
  const std::string& path = path_;
  std::unique_ptr<ReadableFile> file = files_.open_for_reading(path);
  std::uint64_t size = 0;
  std::string_view start;             // the file's first bytes, read already
  ReadableFile* rest = file.get();    // where the rest is read from
  bool readable = true;
  if (sizes_[i] == kSizeToLookUp && file) {
    // A size the listing did not give is learnt from the reading itself: the file's start, in
    // the reading thread's own room, tells it for a small file, a look-up for a larger one. Only
    // then does the reading wait for room for the bytes, so that it holds no file beyond the
    // queue's but that start.
    const FirstRead first = read_file_start(*file, first_room_);
    start = std::string_view(first_room_.data(), first.bytes);
    if (first.at_end) {
      size = first.bytes;
      rest = nullptr;
    } else {
      size = file->size();
      readable = !first.failed && size >= first.bytes;
    }
  } else {
    // The listing's size, or, when the file cannot be opened, the one its name leads to.
    size = sizes_[i] != kSizeToLookUp ? sizes_[i] : files_.size_of(path);
  }
  const bool held_whole = readable && size <= kLargestFile;
  Text room;
  if (!wait_for_room(held_whole ? static_cast<std::size_t>(size) : 0, held, room)) return false;
  FileBytes read = readable ? read_listed_file(rest, size, start, std::move(room)) : FileBytes{size, Text(), false};
  file.reset();  // closed before it is handed on
  hand_on(ReadyFile{std::move(read), held}, i, std::chrono::steady_clock::now() - began >= kSlowFile);
  return true;
}

bool ReadAhead::wait_for_room(std::size_t bytes, std::size_t& held, Text& room) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!room_for(bytes)) {
    // The files ready are the conversion's to take first.
    if (conversion_waits_) file_ready_.notify_one();
    reader_waits_ = true;
    reader_needs_ = bytes;
    room_made_.wait(lock, [&] { return room_for(reader_needs_); });
    reader_waits_ = false;
  }
  if (stop_) return false;
  held_bytes_ += bytes;
  held = bytes;
  if (!spare_.empty()) {
    room = std::move(spare_.back());
    spare_.pop_back();
  }
  return true;
}

void ReadAhead::hand_on(ReadyFile file, std::size_t i, bool slow) {
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(std::move(file));
    wake = conversion_waits_ && (slow || ready_.size() >= kWakeAfterFiles ||
                                 held_bytes_ >= kAheadBytes / 2 || i + 1 == names_.size());
  }
  if (wake) file_ready_.notify_one();
}

void ReadAhead::reading_thread() {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    std::size_t held = 0;
    try {
      if (!read_file(i, held)) return;
    } catch (const std::exception&) {
      // No memory left for it: it comes back empty, and not whole.
      try {
        hand_on(ReadyFile{FileBytes(), held}, i, true);
      } catch (const std::exception&) {
        // Not even for that: every file from here on comes back empty.
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          failed_ = true;
        }
        file_ready_.notify_one();
        return;
      }
    }
  }
}

FileBytes ReadAhead::next() {
  if (given_out_ >= names_.size()) return FileBytes();
  if (next_taken_ == taken_.size()) take_ready_files();
  ++given_out_;
  if (next_taken_ == taken_.size()) return FileBytes();  // the reading failed
  return std::move(taken_[next_taken_++].file);
}

void ReadAhead::give_back(Text&& bytes) {
  // Small ones only, and as many as the queue holds: a large file's room is not kept.
  if (bytes.capacity() <= kFirstRead && given_back_.size() < kAheadFiles) given_back_.push_back(std::move(bytes));
}

void ReadAhead::take_ready_files() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The rooms given back go to the reading, up to as many as the queue holds files.
  while (!given_back_.empty() && spare_.size() < kAheadFiles) {
    spare_.push_back(std::move(given_back_.back()));
    given_back_.pop_back();
  }
  const auto ready = [&] { return !ready_.empty() || failed_; };
  conversion_waits_ = true;
  while (!file_ready_.wait_for(lock, kLookWhileWaiting, ready)) {
    if (!while_waiting_) continue;
    lock.unlock();
    try {
      while_waiting_();
    } catch (...) {
      lock.lock();
      conversion_waits_ = false;
      throw;
    }
    lock.lock();
  }
  conversion_waits_ = false;
  // Every file ready is taken at once, so that the two threads meet once for all of them: the
  // queue and the conversion's list change places.
  for (const ReadyFile& file : ready_) held_bytes_ -= file.held;
  taken_.clear();
  next_taken_ = 0;
  taken_.swap(ready_);
  const bool wake = reader_waits_ && room_for(reader_needs_);
  lock.unlock();
  if (wake) room_made_.notify_one();
}

}  // namespace convela
