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

}  // namespace
}  // namespace convela
