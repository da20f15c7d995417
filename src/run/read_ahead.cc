#include "run/read_ahead.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "run/record_length_check.h"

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
  room_made_.notify_one();
  reader_.join();
}

bool ReadAhead::room_for(std::size_t bytes) const {
  // Nothing waiting to be taken: the file is the one the conversion takes next, read whatever
  // its size.
  if (read_.empty()) return true;
  return read_.size() < kAheadFiles && held_bytes_ + bytes <= kAheadBytes;
}

bool ReadAhead::reading_may_go_on() const {
  if (stop_ || read_.empty()) return true;
  return read_.size() + kReadAgainTogether <= kAheadFiles &&
         held_bytes_ + reader_needs_ <= kAheadBytes;
}

bool ReadAhead::read_one(std::size_t i, std::size_t& held) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return false;
  }
  // A size the listing did not give is the open file's, or, when it cannot be opened, the one
  // its name leads to.
  const std::string path = files_.path_in(folder_, names_[i]);
  std::unique_ptr<ReadableFile> file = files_.open_for_reading(path);
  const std::uint64_t size = sizes_[i] != kSizeToLookUp ? sizes_[i]
                             : file                     ? file->size()
                                                        : files_.size_of(path);
  const std::size_t bytes = size > kLargestFile ? 0 : static_cast<std::size_t>(size);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!room_for(bytes)) {
      reader_waits_ = true;
      reader_needs_ = bytes;
      // A conversion waiting for more files takes those there are.
      if (conversion_waits_) file_read_.notify_one();
      room_made_.wait(lock, [&] { return reading_may_go_on(); });
      reader_waits_ = false;
    }
    if (stop_) return false;
    held_bytes_ += bytes;
    held = bytes;
  }
  Read read{read_listed_file(file.get(), size), held};
  file.reset();  // closed before it is handed on
  hand_on(std::move(read));
  return true;
}

void ReadAhead::hand_on(Read read) {
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    read_.push_back(std::move(read));
    wake = conversion_waits_ && read_.size() >= conversion_wants_;
  }
  if (wake) file_read_.notify_one();
}

void ReadAhead::read_all() {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    std::size_t held = 0;
    try {
      if (!read_one(i, held)) return;
    } catch (const std::exception&) {
      // No memory left for it: it comes back empty, and not whole.
      try {
        hand_on(Read{FileBytes(), held});
      } catch (const std::exception&) {
        // Not even for that: every file from here on comes back empty.
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          failed_ = true;
        }
        file_read_.notify_one();
        return;
      }
    }
  }
}

FileBytes ReadAhead::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (taken_ >= names_.size()) return FileBytes();
  if (read_.empty() && !failed_) {
    const auto enough = [&] {
      return read_.size() >= conversion_wants_ || failed_ || (reader_waits_ && !read_.empty());
    };
    conversion_waits_ = true;
    conversion_wants_ = std::min(kTakeTogether, names_.size() - taken_);
    if (!file_read_.wait_for(lock, kGatherTime, enough)) {
      conversion_wants_ = 1;
      while (!file_read_.wait_for(lock, kLookWhileWaiting, enough)) {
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
    }
    conversion_waits_ = false;
  }
  ++taken_;
  if (read_.empty()) return FileBytes();  // the reading failed
  Read read = std::move(read_.front());
  read_.pop_front();
  held_bytes_ -= read.held;
  const bool wake = reader_waits_ && reading_may_go_on();
  lock.unlock();
  if (wake) room_made_.notify_one();
  return std::move(read.file);
}

}  // namespace convela
