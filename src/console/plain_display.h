// Shows the screen as plain lines, for standard output that is not a terminal: the start screen
// and form as they stand when the form ends, then every later line once it is complete. No
// control sequence is ever written. Lines are gathered and written when the console draws (about
// 30 times a second), before a key wait and at the end; never more than a few kilobytes are held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/display.h"

namespace convela {

class PlainDisplay : public Display, private ScreenObserver {
 public:
  PlainDisplay(ByteWriter out, ByteWriter err) : out_(std::move(out)), err_(std::move(err)) {}

  void attach(Screen& screen) override;
  void refresh(const Screen& screen) override;
  void form_closed(const Screen& screen) override;
  void write_error(const Text& t) override;
  void restore(const Screen& screen) override;
  // Once the form has closed and its cursor row has been passed.
  bool prints_lines() const override { return printing_ && skip_row_ < 0; }
  void print_line(std::string_view line) override;

 private:
  void row_completed(int row) override;
  void scrolling_off(int row_zero) override;
  void print(const std::string& line);
  void end_line();  // ends the line being gathered
  void write_out();

  static constexpr size_t kMostHeld = 16 * 1024;

  ByteWriter out_;
  ByteWriter err_;
  Screen* screen_ = nullptr;
  bool printing_ = false;              // the form has closed: complete rows are printed
  int skip_row_ = -1;                  // the cursor row printed with the start screen
  bool cursor_row_printed_ = false;    // nothing new on the cursor row since it was printed
  std::vector<std::string> scrolled_before_form_;  // start-screen rows scrolled off a short screen
  std::string pending_;                            // printed lines not yet written
};

}  // namespace convela
