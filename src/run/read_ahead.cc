#include "run/read_ahead.h"

#include <chrono>
#include <new>
#include <utility>
#include <stdexcept>

namespace convela {

FileBytes read_listed_file(ReadableFile* file, std::uint64_t size) {
  FileBytes read;
  read.size = size;
  if (size > kLargestFile) return read;
  try {
    read.bytes.assign(static_cast<std::size_t>(size), ' ');
    const std::size_t got = file == nullptr ? 0 : file->read(read.bytes.data(), read.bytes.size());
    read.whole = got == read.bytes.size();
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
  reader_ = std::thread([this] { read_all(); });
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

bool ReadAhead::room_for(std::uint64_t size, const std::deque<FileBytes>& read,
                         std::size_t read_bytes) const {
  if (stop_) return true;
  if (ready_.empty() && read.empty() && waiting_) return true;
  return ready_.size() + read.size() < kAheadFiles && ready_bytes_ + read_bytes + size <= kAheadBytes;
}

void ReadAhead::hand_on(std::deque<FileBytes>& read, std::size_t& read_bytes) {
  for (FileBytes& file : read) ready_.push_back(std::move(file));
  ready_bytes_ += read_bytes;
  read.clear();
  read_bytes = 0;
  if (waiting_) changed_.notify_all();
}

void ReadAhead::read_all() {
  std::deque<FileBytes> read;  // read, not yet handed on
  std::size_t read_bytes = 0;
  auto read_since = std::chrono::steady_clock::now();  // when the first of them was read
  try {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      // A few at a time; but on a slow disk the conversion waiting for files gets each at once.
      if (read.size() >= kHandedOnTogether ||
          (!read.empty() && waiting_ &&
           std::chrono::steady_clock::now() - read_since >= kLongestHold)) {
        const std::lock_guard<std::mutex> lock(mutex_);
        hand_on(read, read_bytes);
      }
      if (read.empty()) read_since = std::chrono::steady_clock::now();
      // Closed again before the bytes are handed on. A size the listing did not give is the
      // open file's, or, when it cannot be opened, the one its name leads to.
      const std::string path = files_.path_in(folder_, names_[i]);
      const std::unique_ptr<ReadableFile> file = files_.open_for_reading(path);
      const std::uint64_t size = sizes_[i] != kSizeToLookUp ? sizes_[i]
                                 : file                     ? file->size()
                                                            : files_.size_of(path);
      {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!room_for(size, read, read_bytes)) {
          hand_on(read, read_bytes);
          reader_waits_ = true;
          changed_.wait(lock, [&] { return room_for(size, read, read_bytes); });
          reader_waits_ = false;
        }
        if (stop_) break;
      }
      read.push_back(read_listed_file(file.get(), size));
      read_bytes += read.back().bytes.size();
    }
  } catch (const std::bad_alloc&) {
    // No memory left to read on: the files not handed on come back empty.
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  hand_on(read, read_bytes);
  finished_ = true;
  changed_.notify_all();
}

FileBytes ReadAhead::next() {
  if (taken_.empty()) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ready_.empty() && !finished_) {
      waiting_ = true;
      if (reader_waits_) changed_.notify_all();
      changed_.wait(lock, [&] { return !ready_.empty() || finished_; });
      waiting_ = false;
    }
    taken_.swap(ready_);
    ready_bytes_ = 0;
    if (reader_waits_) changed_.notify_all();
  }
  if (taken_.empty()) return FileBytes();
  FileBytes read = std::move(taken_.front());
  taken_.pop_front();
  return read;
}

}  // namespace convela
