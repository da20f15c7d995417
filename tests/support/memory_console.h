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

 private:
  Text& errors_;
};

class MemoryConsole : public ScreenConsole {
 public:
  MemoryConsole(int rows, int cols, std::vector<Key> keys);
  const Text& errors() const { return *errors_; }
  std::string row_text(int row) const { return screen().row_text(row); }

 private:
  MemoryConsole(int rows, int cols, std::vector<Key> keys, std::unique_ptr<Text> errors);
  std::unique_ptr<Text> errors_;
};

}  // namespace convela
