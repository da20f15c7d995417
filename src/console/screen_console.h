// The console built from the screen model, a key source and a display.
#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include "console/console.h"
#include "console/display.h"
#include "console/key_source.h"

namespace convela {

class ScreenConsole : public Console {
 public:
  static constexpr size_t kTypeAheadKeys = 50;
  // The screen when the console's size cannot be read.
  static constexpr int kDefaultRows = 25;
  static constexpr int kDefaultCols = 80;
  // The screen is never narrower: on a narrower terminal or window the rows are cut at its right
  // edge, so the form stands where it belongs.
  static constexpr int kNarrowestCols = 80;
  // While the run works the keyboard is looked at no more often than this: often enough for a
  // cancel key to act at once, rarely enough to cost nothing per file.
  static constexpr std::chrono::milliseconds kLookInterval{10};
  // The display is redrawn from the screen model at most this often, about 30 times a second,
  // and always at once before a key wait and at the end: drawing keeps pace with the eye, not
  // with the files.
  static constexpr std::chrono::milliseconds kDrawInterval{33};

  ScreenConsole(int rows, int cols, std::unique_ptr<KeySource> keys, std::unique_ptr<Display> display);
  ~ScreenConsole() override;

  int rows() const override { return screen_.rows(); }
  int cols() const override { return screen_.cols(); }
  void clear() override;
  void set_normal_cursor() override;
  CursorPosition cursor() const override { return model().cursor(); }
  void move_cursor(int row, int col) override;
  void write_at_cursor(const Text& t) override;
  void show_on_new_line(const Text& t) override;
  void put_at(int row, int col, const Text& t) override;
  void draw_at(int row, int col, const Text& t, ColourPair pair) override;
  void write_character(unsigned char code) override;
  void scroll_up() override;
  int scrolled_rows() const override { return model().scrolled_rows(); }
  void form_closed() override;
  Key read_key() override;
  bool cancel_requested() override;
  void write_error(const Text& t) override;
  void restore() override;

  const Screen& screen() const { return model(); }
  const Display& display() const { return *display_; }
  Display& display() { return *display_; }
  // Draws at once what changed since the display was last drawn.
  void draw_now() override;
  void forget_typed_keys() override { typed_ahead_.clear(); }

 private:
  // The screen model. While the display prints lines, lines that fit their row as they are go to
  // it as text: the last is held (it is the cursor's row, not complete yet), the ones before were
  // printed, and the model catches up (the rows passed, the held line written) before anything
  // else is done with it. The rows those printed lines passed stay blank in the model.
  mutable Screen screen_;
  mutable std::string held_;
  mutable bool holding_ = false;
  mutable int passed_ = 0;  // lines printed as text since the model last caught up
  const Screen& model() const;
  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<Display> display_;
  std::deque<Key> typed_ahead_;
  void changed();
  // Acts on a suspend or a redraw, which come as keys; true when `key` was one of them.
  bool acted_on(const Key& key);
  void draw(std::chrono::steady_clock::time_point now);

  std::chrono::steady_clock::time_point last_look_{};
  std::chrono::steady_clock::time_point last_draw_{};
  bool draw_pending_ = false;
  bool restored_ = false;
};

}  // namespace convela
