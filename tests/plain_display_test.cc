#include <gtest/gtest.h>

#include <memory>

#include "console/plain_display.h"
#include "console/screen_console.h"
#include "support/memory_console.h"

namespace convela {
namespace {

TEST(PlainDisplay, StartScreenWholeThenEachCompleteLineOnce) {
  std::string out, err;
  ScreenConsole console(4, 10, std::make_unique<ScriptedKeys>(std::vector<Key>{}),
                        std::make_unique<PlainDisplay>([&](std::string_view s) { out += s; },
                                                       [&](std::string_view s) { err += s; }));
  console.show_on_new_line("a");
  console.show_on_new_line("b");
  console.show_on_new_line("c");
  console.show_on_new_line("d");  // scrolls the empty row 0 off before the form closes
  console.put_at(1, 2, "form");
  console.put_at(3, 0, "hint");
  console.move_cursor(2, 0);
  EXPECT_EQ(out, "");
  console.form_closed();
  EXPECT_EQ(out, "\na\nb form\nc\nhint\n");
  out.clear();
  console.show_on_new_line("progress 1");  // wraps: two rows
  console.show_on_new_line("x\x1B[31m");
  console.show_on_new_line("Press");
  console.write_character('k');
  console.restore();
  EXPECT_EQ(out, "progress 1\n\nx?[31m\nPressk\n");
  console.write_error("E");
  EXPECT_EQ(err, "E");
}

// The same display made to take every line through the screen model.
class ModelOnlyDisplay : public PlainDisplay {
 public:
  using PlainDisplay::PlainDisplay;
  bool prints_lines() const override { return false; }
};

// Lines handed over as text must print exactly what the screen model prints, and leave the model
// where it would stand: scrolled past its bottom many times, with a line of UTF-8 or control bytes,
// one as wide as the row, trailing blanks, text written after a held line, a clear in between.
TEST(PlainDisplay, LinesGivenAsTextPrintWhatTheModelPrints) {
  struct Run {
    std::string out;
    std::unique_ptr<ScreenConsole> console;
  };
  const auto make = [](std::string& out, bool model_only) {
    const ByteWriter write = [&out](std::string_view s) { out += s; };
    const ByteWriter none = [](std::string_view) {};
    std::unique_ptr<Display> display = model_only ? std::make_unique<ModelOnlyDisplay>(write, none)
                                                  : std::make_unique<PlainDisplay>(write, none);
    return std::make_unique<ScreenConsole>(5, 12, std::make_unique<ScriptedKeys>(std::vector<Key>{}),
                                           std::move(display));
  };
  std::string fast_out, model_out;
  auto fast = make(fast_out, false);
  auto model = make(model_out, true);
  const auto both = [&](const auto& step) {
    step(*fast);
    step(*model);
  };
  // Looking at the cursor brings the model up to date: done only where the lines stop.
  const auto same_model = [&] {
    EXPECT_EQ(fast->cursor().row, model->cursor().row);
    EXPECT_EQ(fast->scrolled_rows(), model->scrolled_rows());
  };
  both([](ScreenConsole& c) {
    c.show_on_new_line("start");
    c.put_at(1, 0, "form");
    c.form_closed();
  });
  for (int n = 0; n < 40; ++n) {
    both([n](ScreenConsole& c) {
      c.show_on_new_line("file " + std::to_string(n));
      c.write_at_cursor(n % 7 == 0 ? " 12345678" : " b  ");  // too long for the row, or trailing blanks
    });
  }
  same_model();
  for (int n = 0; n < 2; ++n) both([](ScreenConsole& c) { c.show_on_new_line("x"); });
  both([](ScreenConsole& c) { c.show_on_new_line("citt\xC3\xA0 \x1B"); });
  both([](ScreenConsole& c) { c.show_on_new_line("twelve chars"); });
  both([](ScreenConsole& c) { c.show_on_new_line("after"); });
  both([](ScreenConsole& c) { c.write_at_cursor(" more"); });
  for (int n = 0; n < 3; ++n) both([](ScreenConsole& c) { c.show_on_new_line(""); });
  both([](ScreenConsole& c) { c.clear(); });
  both([](ScreenConsole& c) { c.show_on_new_line("a"); });
  both([](ScreenConsole& c) { c.show_on_new_line("Press"); });
  both([](ScreenConsole& c) { c.write_character('k'); });
  same_model();
  both([](ScreenConsole& c) { c.restore(); });
  EXPECT_EQ(fast_out, model_out);
  EXPECT_NE(fast_out.find("file 39 b\nx\nx\ncitt"), std::string::npos) << fast_out;
  EXPECT_NE(fast_out.find("after more\n"), std::string::npos) << fast_out;
  EXPECT_EQ(fast_out.substr(fast_out.size() - 9), "a\nPressk\n");
}

}  // namespace
}  // namespace convela
