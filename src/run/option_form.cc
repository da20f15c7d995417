/*
 * Lets the user edit two fixed-width fields on one screen row and stores them in the run
 * variables. The loop places the cursor, reads a key and lets the key handler change the text, the
 * position or the current field until the form ends. Editing works on copies padded to the field
 * width, and a variable receives its copy only when its field is left. The start screen's function
 * draws the labels around the form and tidies the library code afterwards.
 */
#include "run/option_form.h"

#include <array>

#include "run/cancel.h"
#include "run/start_screen.h"
#include "text/trim.h"
#include "text/upper_case.h"

namespace convela {

namespace {

struct Field {
  Text* variable;
  int col;
  int width;
};

// Between keys, each text is exactly as long as its field and position_ lies in 0 .. width() - 1,
// so positions index the text without further checks.
class OptionForm {
 public:
  OptionForm(RunVariables& run, Console& console, int row)
      : run_(run), console_(console), row_(row),
        fields_{{{&run.BIB, kLibraryFieldCol, 6}, {&run.MRCL0, kOptionFieldCol, 1}}} {
    for (size_t i = 0; i < fields_.size(); ++i) {
      texts_[i] = *fields_[i].variable;
      // Pads a short value and cuts a long one: "AB" becomes "AB" and four blanks in the field of
      // 6.
      texts_[i].resize(static_cast<size_t>(fields_[i].width), ' ');
      draw(i);
    }
    enter(0);
  }

  void run() {
    while (!ended_) {
      console_.move_cursor(row_, fields_[current_].col + position_);
      on_key(console_.read_key());
    }
  }

 private:
  Text& text() { return texts_[current_]; }
  int width() const { return fields_[current_].width; }

  void draw(size_t i) { console_.draw_at(row_, fields_[i].col, texts_[i], ColourPair::Field); }

  void enter(size_t i) {
    current_ = i;
    // What Esc and Ctrl+U bring back: the text as it was when the field was last entered, not when
    // the form opened.
    on_entry_ = texts_[i];
    position_ = 0;
  }
  // The field's text, at its full width, becomes the value of its variable.
  void leave() { *fields_[current_].variable = text(); }

  // To field i; to the start of the same field when i is the current one.
  void move_to_field(size_t i) {
    if (i == current_) {
      position_ = 0;
      return;
    }
    // Stores the old field first, since leave() works on current_, which enter() changes.
    leave();
    enter(i);
  }

  void next_field() {
    leave();
    if (current_ + 1 < fields_.size()) {
      enter(current_ + 1);
    } else {
      ended_ = true;
    }
  }

  // Without keep_changes only the current field goes back; a field left earlier keeps what was
  // stored then.
  void end_form(bool keep_changes) {
    if (!keep_changes) {
      text() = on_entry_;
      draw(current_);
    }
    leave();
    ended_ = true;
  }

  void type(unsigned char code) {
    const auto at = static_cast<size_t>(position_);
    if (insert_) {
      // The text grows by one and is cut to width again, so the last character falls off: X typed
      // at position 1 of "ABCDEF" gives "AXBCDE".
      text().insert(at, 1, static_cast<char>(code));
      text().resize(static_cast<size_t>(width()));
    } else {
      text()[at] = static_cast<char>(code);
    }
    draw(current_);
    if (++position_ >= width()) next_field();  // typed into the last position: as by Enter
  }

  void erase(int from, int to) {  // removes [from, to), blanks enter at the end
    if (to <= from) return;
    text().erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    text().resize(static_cast<size_t>(width()), ' ');
    draw(current_);
  }

  bool blank_at(int i) { return text()[static_cast<size_t>(i)] == ' '; }
  // May return width(), which is a valid end for erase() but no cursor position. In "AB  CD" it
  // goes from 0 to 4.
  int end_of_word_and_blanks(int i) {
    while (i < width() && !blank_at(i)) ++i;
    while (i < width() && blank_at(i)) ++i;
    return i;
  }
  // Skips blanks, then the word before them: in "AB  CD" it goes from 4 to 0.
  int start_of_previous_word(int i) {
    while (i > 0 && blank_at(i - 1)) --i;
    while (i > 0 && !blank_at(i - 1)) --i;
    return i;
  }

  void end_key() {
    int after = width();
    while (after > 0 && blank_at(after - 1)) --after;
    // The place after the last character, or the last position when the field is full. With "AB"
    // in a field of 6, End goes to 2, and pressed again there, to 5.
    const int target = after < width() - 1 ? after : width() - 1;
    position_ = position_ == target ? width() - 1 : target;
  }

  void toggle_insert() {
    insert_ = !insert_;
    console_.draw_at(kInsertIndicatorRow, kInsertIndicatorCol, insert_ ? "Ins" : "   ",
                     ColourPair::Standard);
  }

  void on_key(const Key& key) {
    switch (key.code) {
      case KeyCode::Character: type(key.ch); break;
      case KeyCode::Enter: next_field(); break;
      case KeyCode::Down: case KeyCode::Tab:
        // On the last field these keys only go back to its start; unlike Enter, they do not end
        // the form.
        if (current_ + 1 < fields_.size()) next_field(); else position_ = 0;
        break;
      case KeyCode::Up: case KeyCode::ShiftTab:
        // On the first field this passes the field itself, which moves the cursor to its start.
        move_to_field(current_ > 0 ? current_ - 1 : current_);
        break;
      case KeyCode::CtrlHome:
        move_to_field(0);
        break;
      case KeyCode::PgUp: case KeyCode::PgDn: case KeyCode::CtrlW: case KeyCode::CtrlEnd:
      // No more keys can come, so the form ends with what it has instead of waiting on.
      case KeyCode::EndOfInput:
        end_form(true);
        break;
      case KeyCode::Esc: end_form(false); break;
      case KeyCode::CtrlU:
        text() = on_entry_;
        draw(current_);
        break;
      case KeyCode::Left: if (position_ > 0) --position_; break;
      case KeyCode::Right: if (position_ < width() - 1) ++position_; break;
      case KeyCode::Home: position_ = 0; break;
      case KeyCode::End: end_key(); break;
      case KeyCode::CtrlLeft: position_ = start_of_previous_word(position_); break;
      case KeyCode::CtrlRight: {
        const int next = end_of_word_and_blanks(position_);
        // When no word follows, next equals width() and the cursor stays.
        if (next < width()) position_ = next;
        break;
      }
      case KeyCode::Backspace:
        if (position_ > 0) {
          erase(position_ - 1, position_);
          --position_;
        }
        break;
      case KeyCode::Del: erase(position_, position_ + 1); break;
      case KeyCode::CtrlT: erase(position_, end_of_word_and_blanks(position_)); break;
      case KeyCode::CtrlY: erase(position_, width()); break;
      case KeyCode::CtrlBackspace: {
        const int from = start_of_previous_word(position_);
        // Taken from the position before the erase, and 0 when there is nothing to the left;
        // erase() then does nothing.
        erase(from, position_);
        position_ = from;
        break;
      }
      case KeyCode::Ins: toggle_insert(); break;
      case KeyCode::AltC: case KeyCode::CtrlBreak: cancel_run(run_);
      default: break;  // any other key is ignored
    }
  }

  RunVariables& run_;
  Console& console_;
  int row_;
  std::array<Field, 2> fields_;
  std::array<Text, 2> texts_;
  size_t current_ = 0;
  Text on_entry_;
  int position_ = 0;
  bool insert_ = false;
  bool ended_ = false;
};

}  // namespace

void run_option_form(RunVariables& run, Console& console, int form_row) {
  OptionForm(run, console, form_row).run();
}

void start_screen_and_form(RunVariables& run, Console& console) {
  show_start_screen(console);
  const int shift = scroll_for_form(console);
  // The row constants hold for an unscrolled screen, so the form and its hint both move up by the
  // rows scrolled.
  const int row = kFormRow - shift;
  console.put_at(row, 13, "BIBLIOTECA (sigla)");
  console.put_at(row, 40, "OPZIONE ");
  console.put_at(kHintRow - shift, 10,
                 "Per 000.iso -> Opzione = INVIO *** Per 000.mrc -> Opzione = 0");
  run_option_form(run, console, row);
  // The form stores BIB padded to 6 characters, so the blanks must go: "ab" with four blanks
  // becomes "AB". MRCL0 is not trimmed and may be one blank.
  run.BIB = trimmed(upper_cased(run.BIB));
}

}  // namespace convela
