/*
 * Joins a screen model, a key source and a display into one console. An operation that changes the
 * screen first brings the model up to date through model(), then changes it, then calls changed(),
 * which draws or leaves the drawing pending. Plain lines may bypass the model for a while as held
 * text. Suspend and redraw keys are acted on here, and keys met while looking for a cancel are
 * queued for read_key().
 */
#include "console/screen_console.h"

#include "text/byte_scan.h"

namespace convela {

namespace {

// Text that stands on its row exactly as written: printable ASCII, shorter than the room left
// (`cols`) on the row.
bool reads_as_written(std::string_view t, int cols) {
  return t.size() < static_cast<size_t>(cols) && is_printable_ascii(t);
}

}  // namespace


ScreenConsole::ScreenConsole(int rows, int cols, std::unique_ptr<KeySource> keys,
                             std::unique_ptr<Display> display)
    : screen_(rows, cols), keys_(std::move(keys)), display_(std::move(display)) {
  // VtDisplay keeps this address, so screen_ must stay in place; declared before display_, it is
  // destroyed after it.
  display_->attach(screen_);
}

ScreenConsole::~ScreenConsole() { restore(); }

void ScreenConsole::clear() {
  model();
  screen_.clear();
  changed();
}

void ScreenConsole::set_normal_cursor() { display_->set_cursor_visible(true); }

void ScreenConsole::move_cursor(int row, int col) {
  model();
  screen_.move_cursor(row, col);
  changed();
}

void ScreenConsole::write_at_cursor(const Text& t) {
  // More of the held line, while it still reads as written.
  if (holding_ && reads_as_written(t, screen_.cols() - static_cast<int>(held_.size()))) {
    // The total stays below the row's width: with 80 columns and 70 characters held, at most 9
    // more are taken.
    held_.append(t);
    changed();
    return;
  }
  model();
  screen_.write(t);
  changed();
}

const Screen& ScreenConsole::model() const {
  if (holding_) {
    // The passed rows come first, because the held line stands below them.
    screen_.pass_rows(passed_);
    screen_.write(held_);
    holding_ = false;
    passed_ = 0;
  }
  return screen_;
}

void ScreenConsole::show_on_new_line(const Text& t) {
  if (display_->prints_lines() && reads_as_written(t, screen_.cols())) {
    if (holding_) {
      // A new line completes the held one. For lines A, B and C in a row, A and B are printed,
      // passed_ is 2 and C is held until model() catches up.
      display_->print_line(held_);
      ++passed_;
    } else {
      // The cursor's row is completed through the model; the new row, blank, stands for the line.
      screen_.show_on_new_line(Text());
      holding_ = true;
    }
    held_.assign(t);
    changed();
    return;
  }
  model();
  screen_.show_on_new_line(t);
  changed();
}

void ScreenConsole::put_at(int row, int col, const Text& t) {
  model();
  screen_.put_at(row, col, t);
  changed();
}

void ScreenConsole::draw_at(int row, int col, const Text& t, ColourPair pair) {
  model();
  screen_.draw_at(row, col, t, pair, Charset::Latin1);
  changed();
}

void ScreenConsole::write_character(unsigned char code) {
  model();
  screen_.write(Text(1, static_cast<char>(code)), Charset::Latin1);
  changed();
}

void ScreenConsole::scroll_up() {
  model();
  screen_.scroll_up();
  changed();
}

void ScreenConsole::form_closed() {
  model();
  display_->form_closed(screen_);
}

void ScreenConsole::changed() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_draw_ < kDrawInterval) {
    // No timer follows this up: the drawing waits for a later change or for draw_now().
    draw_pending_ = true;
    return;
  }
  draw(now);
}

void ScreenConsole::draw(std::chrono::steady_clock::time_point now) {
  display_->refresh(model());
  draw_pending_ = false;
  last_draw_ = now;
}

void ScreenConsole::draw_now() {
  if (draw_pending_) draw(std::chrono::steady_clock::now());
}

bool ScreenConsole::acted_on(const Key& key) {
  if (key.code == KeyCode::Suspend) {
    // The terminal as it was found while the program is stopped; all drawn again after.
    draw_now();
    display_->suspend(model());
    keys_->suspend();
    display_->redraw_all(model());
    return true;
  }
  if (key.code == KeyCode::Redraw) {
    keys_->resumed();
    display_->redraw_all(model());
    return true;
  }
  return false;
}

Key ScreenConsole::read_key() {
  draw_now();
  // Keys queued by cancel_requested() were typed earlier, so they go out before new ones.
  if (!typed_ahead_.empty()) {
    const Key key = typed_ahead_.front();
    typed_ahead_.pop_front();
    return key;
  }
  for (;;) {
    const Key key = keys_->next_key(true).value_or(Key{KeyCode::EndOfInput, 0});
    if (!acted_on(key)) return key;
  }
}

bool ScreenConsole::cancel_requested() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_look_ < kLookInterval) return false;
  last_look_ = now;
  while (const std::optional<Key> key = keys_->next_key(false)) {
    if (acted_on(*key)) continue;
    if (key->is_cancel()) return true;
    // StreamKeys gives EndOfInput again at each call, so without this break the loop would not
    // finish.
    if (key->code == KeyCode::EndOfInput) break;
    if (typed_ahead_.size() < kTypeAheadKeys) typed_ahead_.push_back(*key);
  }
  return false;
}

void ScreenConsole::write_error(const Text& t) { display_->write_error(t); }

void ScreenConsole::restore() {
  if (restored_) return;
  // Set first, so the destructor does nothing after an explicit restore().
  restored_ = true;
  draw_now();
  display_->restore(model());
  keys_->restore();
}

}  // namespace convela
