#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/screen.h"
#include "platform/screen_console.h"
#include "support/memory_console.h"

namespace convela {
namespace {

std::string rows_of(const Screen& s) {
  std::string out;
  for (int r = 0; r < s.rows(); ++r) out += s.row_text(r) + "|";
  return out;
}

TEST(ScreenModel, ConsolePhrases) {
  struct Case {
    const char* name;
    std::vector<std::string> writes;  // "\n:" prefix = show on a new line
    const char* rows;
    int cursor_row, cursor_col;
  } cases[] = {
      {"plain", {"ab"}, "ab||||", 0, 2},
      {"CR LF", {"ab\r\ncd"}, "ab|cd|||", 1, 2},
      {"lone CR overwrites", {"abc\rX"}, "Xbc||||", 0, 1},
      {"lone LF", {"ab\ncd"}, "ab|cd|||", 1, 2},
      {"wrap after last column", {"abcde"}, "abcd|e|||", 1, 1},
      {"exactly a row moves on", {"abcd"}, "abcd||||", 1, 0},
      {"new line", {"ab", "\n:cd"}, "ab|cd|||", 1, 2},
      {"empty new line", {"ab", "\n:", "\n:x"}, "ab||x||", 2, 1},
      {"scroll at bottom", {"1\r\n2\r\n3\r\n4\r\n5"}, "2|3|4|5|", 3, 1},
      {"a full row then CR LF leaves an empty row", {"abcd\r\nx"}, "abcd||x||", 2, 1},
      {"overwrite only as far", {"abc\r\nxy", "\rQ"}, "abc|Qy|||", 1, 1},
      {"control bytes shown as ?", {"a\x1B[2Jb\x07"}, "a?[2|Jb?|||", 1, 3},
  };
  for (const Case& c : cases) {
    Screen s(4, 4);
    for (const std::string& w : c.writes) {
      if (w.rfind("\n:", 0) == 0) {
        s.show_on_new_line(w.substr(2));
      } else {
        s.write(w);
      }
    }
    EXPECT_EQ(rows_of(s), c.rows) << c.name;
    EXPECT_EQ(s.cursor().row, c.cursor_row) << c.name;
    EXPECT_EQ(s.cursor().col, c.cursor_col) << c.name;
  }
}

TEST(ScreenModel, PutAtAndDrawAt) {
  Screen s(3, 6);
  s.put_at(1, 3, "abcdef");  // cut at the right edge, no control byte interpreted
  EXPECT_EQ(s.row_text(1), "   abc");
  EXPECT_EQ(s.cursor().row, 1);
  s.put_at(2, 1, "x\r\ny");
  EXPECT_EQ(s.row_text(2), " x??y");
  EXPECT_EQ(s.cursor().col, 5);
  s.move_cursor(0, 0);
  s.draw_at(0, 2, "\xE9t\xE9", ColourPair::Field, Charset::Latin1);
  EXPECT_EQ(s.row_text(0), "  \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(s.cell(0, 2).pair, ColourPair::Field);
  EXPECT_EQ(s.cursor().col, 0);  // drawing does not move the cursor
}

TEST(ScreenModel, Utf8NamesAreOneCharacterPerLetter) {
  Screen s(2, 20);
  s.write("Sch\xC3\xA9" "da \xE9 \xC2\x9B" "x");
  // é from UTF-8 is one cell; a lone E9 is its ISO 8859-1 letter; U+009B (a C1 control) is "?".
  EXPECT_EQ(s.row_text(0), "Sch\xC3\xA9" "da \xC3\xA9 ?x");
  EXPECT_EQ(s.cursor().col, 11);
}

}  // namespace
}  // namespace convela

namespace convela {
namespace {

// Counts the redraws and keeps the last row drawn.
class CountingDisplay : public Display {
 public:
  CountingDisplay(int& draws, std::string& last) : draws_(draws), last_(last) {}
  void refresh(const Screen& screen) override {
    ++draws_;
    last_ = screen.row_text(screen.cursor().row);
  }
  void write_error(const Text&) override {}

 private:
  int& draws_;
  std::string& last_;
};

// Drawing keeps pace with the eye: a burst of progress lines is drawn a few times, not once a
// line, and what the screen finally shows is drawn before the key wait.
TEST(ScreenConsole, DrawsAtMostAboutThirtyTimesASecondAndAlwaysBeforeAKeyWait) {
  int draws = 0;
  std::string last;
  ScreenConsole console(25, 80, std::make_unique<ScriptedKeys>(std::vector<Key>{}),
                        std::make_unique<CountingDisplay>(draws, last));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) console.show_on_new_line("file " + std::to_string(i));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LE(draws, 2 + elapsed / ScreenConsole::kDrawInterval);
  console.show_on_new_line("Press any key to continue...");
  console.read_key();
  EXPECT_EQ(last, "Press any key to continue...");
}

}  // namespace
}  // namespace convela
