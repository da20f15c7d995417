// The console that tests drive: keys from a script, the screen kept in memory, the error output
// kept as text.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "console/screen_console.h"

namespace convela {

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}
  std::optional<Key> next_key(bool wait) override;

 private:
  std::deque<Key> keys_;
};

class MemoryDisplay : public Display {
 public:
  explicit MemoryDisplay(Text& errors) : errors_(errors) {}
  void write_error(const Text& t) override { errors_ += t; }
  // Once asked to, keeps what each drawing showed: the screen's rows, one after another.
  void refresh(const Screen& screen) override {
    if (!recording_) return;
    std::string frame;
    for (int r = 0; r < screen.rows(); ++r) frame += screen.row_text(r) + "\n";
    frames_.push_back(frame);
  }
  void record_frames() { recording_ = true; }
  const std::vector<std::string>& frames() const { return frames_; }

 private:
  Text& errors_;
  bool recording_ = false;
  std::vector<std::string> frames_;
};

class MemoryConsole : public ScreenConsole {
 public:
  MemoryConsole(int rows, int cols, std::vector<Key> keys);
  const Text& errors() const { return *errors_; }
  // What the display showed at each drawing, from the call on.
  void record_frames() { static_cast<MemoryDisplay&>(display()).record_frames(); }
  const std::vector<std::string>& frames() const {
    return static_cast<const MemoryDisplay&>(display()).frames();
  }
  std::string row_text(int row) const { return screen().row_text(row); }

 private:
  MemoryConsole(int rows, int cols, std::vector<Key> keys, std::unique_ptr<Text> errors);
  std::unique_ptr<Text> errors_;
};

}  // namespace convela
