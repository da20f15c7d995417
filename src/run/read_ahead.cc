#include "run/read_ahead.h"

#include <new>
#include <stdexcept>
#include <utility>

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
    : files_(files), folder_(folder), names_(names), sizes_(std::move(sizes)), slots_(kAheadFiles) {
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

bool ReadAhead::room_for(std::size_t i, std::size_t bytes) const {
  if (stop_) return true;
  // The conversion's next file is read whatever its size once the conversion asks for it.
  if (i == taken_ && conversion_asks_) return true;
  return held_bytes_ + bytes <= kAheadBytes;
}

bool ReadAhead::reader_may_go_on() const {
  if (stop_) return true;
  if (reader_wants_room_) return room_for(reader_file_, *reader_wants_room_);
  return claimed_ + kReadAgainTogether <= taken_ + kAheadFiles;
}

void ReadAhead::wake_reader_when_it_may_go_on() {
  if (reader_waits_ && reader_may_go_on()) changed_.notify_all();
}

std::optional<std::size_t> ReadAhead::claim() {
  if (stop_ || claimed_ >= names_.size() || claimed_ >= taken_ + kAheadFiles) return std::nullopt;
  slot(claimed_).stage = Stage::Claimed;
  return claimed_++;
}

void ReadAhead::read_claimed(std::size_t i, bool may_wait) {
  FileBytes read;
  std::unique_ptr<ReadableFile> left_opened;
  Stage stage = Stage::Read;
  try {
    // A size the listing did not give is the open file's, or, when it cannot be opened, the one
    // its name leads to.
    const std::string path = files_.path_in(folder_, names_[i]);
    std::unique_ptr<ReadableFile> file = files_.open_for_reading(path);
    const std::uint64_t size = sizes_[i] != kSizeToLookUp ? sizes_[i]
                               : file                     ? file->size()
                                                          : files_.size_of(path);
    const std::size_t bytes = size > kLargestFile ? 0 : static_cast<std::size_t>(size);
    bool room = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (may_wait && !room_for(i, bytes)) {
        reader_waits_ = true;
        reader_wants_room_ = bytes;
        reader_file_ = i;
        changed_.wait(lock, [&] { return room_for(i, bytes); });
        reader_wants_room_.reset();
        reader_waits_ = false;
      }
      if (stop_) return;  // nobody takes this file any more
      room = room_for(i, bytes);
      if (room) {
        held_bytes_ += bytes;
        slot(i).held = bytes;
      }
    }
    if (room) {
      read = read_listed_file(file.get(), size);
    } else {
      read.size = size;
      left_opened = std::move(file);
      stage = Stage::Opened;
    }
  } catch (const std::exception&) {
    // No memory left to read it: it comes back empty, and not whole.
    read = FileBytes();
    left_opened.reset();
    stage = Stage::Read;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  Slot& s = slot(i);
  s.file = std::move(read);
  s.opened = std::move(left_opened);
  s.stage = stage;
  if (conversion_waits_) changed_.notify_all();
}

void ReadAhead::read_all() {
  for (;;) {
    std::optional<std::size_t> i;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      while (!(i = claim())) {
        if (stop_ || claimed_ >= names_.size()) return;
        reader_waits_ = true;
        changed_.wait(lock, [&] { return reader_may_go_on(); });
        reader_waits_ = false;
      }
    }
    read_claimed(*i, true);
  }
}

FileBytes ReadAhead::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::size_t i = taken_;
  if (i >= names_.size()) return FileBytes();
  conversion_asks_ = true;
  wake_reader_when_it_may_go_on();
  while (slot(i).stage == Stage::Unclaimed || slot(i).stage == Stage::Claimed) {
    // Still being read, or not claimed yet: the conversion reads the next files meanwhile.
    if (const std::optional<std::size_t> j = claim()) {
      lock.unlock();
      read_claimed(*j, false);
      lock.lock();
      continue;
    }
    conversion_waits_ = true;
    changed_.wait(lock);
    conversion_waits_ = false;
  }
  conversion_asks_ = false;
  Slot& s = slot(i);
  FileBytes read = std::move(s.file);
  const std::unique_ptr<ReadableFile> opened = std::move(s.opened);
  const bool left_to_read = s.stage == Stage::Opened;
  held_bytes_ -= s.held;
  s = Slot();
  ++taken_;
  wake_reader_when_it_may_go_on();
  lock.unlock();
  if (left_to_read) read = read_listed_file(opened.get(), read.size);
  return read;
}

}  // namespace convela
