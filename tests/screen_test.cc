#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "console/screen.h"
#include "console/screen_console.h"
#include "console/vt_display.h"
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
      // U+65E5 U+672C: wide characters take two cells each.
      {"wide characters", {"\xE6\x97\xA5\xE6\x9C\xAC" "x"}, "\xE6\x97\xA5\xE6\x9C\xAC|x|||", 1, 1},
      {"a wide character never splits", {"abc\xE6\x97\xA5"}, "abc|\xE6\x97\xA5|||", 1, 2},
      {"half a wide character overwritten", {"\xE6\x97\xA5" "a", "\rx"}, "x a||||", 0, 1},
      // U+202E (right-to-left override) and U+200B (zero-width space): format characters.
      {"format characters shown as ?", {"a\xE2\x80\xAE" "b\xE2\x80\x8B"}, "a?b?||||", 1, 0},
      // Combining marks (U+0300 grave, U+0301 acute) take no cell: drawn over the letter before.
      {"a mark over the letter before", {"e\xCC\x80" "ab"}, "e\xCC\x80" "ab||||", 0, 3},
      {"two marks, a third not shown", {"a\xCC\x80\xCC\x81\xCC\x82" "b"},
       "a\xCC\x80\xCC\x81" "b||||", 0, 2},
      {"a mark after the last column", {"abcd\xCC\x80" "e"}, "abcd\xCC\x80|e|||", 1, 1},
      {"a mark over a wide character", {"\xE6\x97\xA5\xCC\x80" "x"},
       "\xE6\x97\xA5\xCC\x80" "x||||", 0, 3},
      {"a mark after a line end has no letter", {"a\r\n\xCC\x80" "b"}, "a|b|||", 1, 1},
      {"an overwritten letter loses its mark", {"e\xCC\x80", "\rx"}, "x||||", 0, 1},
      {"a mark follows its row up", {"1\r\n2\r\n3\r\nabcd\xCC\x80"}, "2|3|abcd\xCC\x80||", 3, 0},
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

// A text shown on a new line owns the rows it is shown on: what an earlier text left there (the
// form's hint row below a short progress line) is blanked after it. Writing at the cursor and
// putting at a position overwrite only as far as they reach.
TEST(ScreenModel, ALineShownOnANewLineOwnsItsRow) {
  const auto filled = [] {
    auto s = std::make_unique<Screen>(5, 10);
    for (int r = 0; r < 5; ++r) s->put_at(r, 0, "##########");
    s->move_cursor(0, 3);
    return s;
  };
  auto s = filled();
  s->show_on_new_line("ab");
  EXPECT_EQ(rows_of(*s), "##########|ab|##########|##########|##########|");
  s->write("cd");  // at the cursor: the rest of the row stays as the show left it
  s->put_at(3, 2, "xy");
  EXPECT_EQ(rows_of(*s), "##########|abcd|##########|##xy######|##########|");

  s = filled();
  s->show_on_new_line("ab\r\ncd");  // each row of the text is its own
  EXPECT_EQ(rows_of(*s), "##########|ab|cd|##########|##########|");
  s = filled();
  s->show_on_new_line("");  // an empty line is an empty row
  EXPECT_EQ(rows_of(*s), "##########||##########|##########|##########|");
  s = filled();
  s->show_on_new_line("0123456789");  // a text that fills its row leaves the next one alone
  EXPECT_EQ(rows_of(*s), "##########|0123456789|##########|##########|##########|");
  s = filled();
  s->show_on_new_line("ab\r\n");  // ended by a line end: the row it leads to is the text's too
  EXPECT_EQ(rows_of(*s), "##########|ab||##########|##########|");
  // The missing-folder message over the form's hint row.
  s = filled();
  s->write("Per 000.iso -> Opzione = INVIO");
  s->move_cursor(0, 0);
  s->show_on_new_line("Creare");
  EXPECT_EQ(s->row_text(1), "Creare");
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
  Screen wide(2, 6);
  wide.put_at(1, 0, "\xE6\x97\xA5" "ab");
  EXPECT_EQ(wide.cursor().col, 4);
  wide.put_at(1, 1, "x");  // over the second half of the wide character: the first half goes too
  EXPECT_EQ(wide.row_text(1), " xab");
}

TEST(ScreenModel, Utf8NamesAreOneCharacterPerLetter) {
  Screen s(2, 20);
  s.write("Sch\xC3\xA9" "da \xE9 \xC2\x9B" "x");
  // é from UTF-8 is one cell; a lone E9 is its ISO 8859-1 letter; U+009B (a C1 control) is "?".
  EXPECT_EQ(s.row_text(0), "Sch\xC3\xA9" "da \xC3\xA9 ?x");
  EXPECT_EQ(s.cursor().col, 11);
}

// A name saved decomposed shifts nothing after it, in the model and on the terminal, whether it
// is written at the cursor or put at a place.
TEST(ScreenModel, DecomposedNamesTakeOneCellPerLetter) {
  std::string shown;
  ScreenConsole console(2, 80, std::make_unique<ScriptedKeys>(std::vector<Key>{}),
                        std::make_unique<VtDisplay>([&](std::string_view s) { shown += s; },
                                                    [](std::string_view) {}, 80));
  console.write_at_cursor("Sche\xCC\x80" "da.mrc dimensione");
  console.put_at(1, 0, "\xCC\x81" "Ce\xCC\x81" "x");  // a mark at the start has no letter
  console.read_key();
  EXPECT_EQ(console.screen().row_text(0), "Sche\xCC\x80" "da.mrc dimensione");
  EXPECT_EQ(console.screen().row_text(1), "Ce\xCC\x81" "x");
  EXPECT_EQ(console.screen().cell(0, 4).ch, U'd');
  EXPECT_NE(shown.find("Sche\xCC\x80" "da.mrc"), std::string::npos);
  EXPECT_EQ(console.screen().cursor().col, 3);
}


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


// A screen model of 80 columns on a terminal of 72: nothing is drawn past the terminal's edge,
// and a wide character that would straddle it is drawn as a blank.
TEST(VtDisplay, RowsCutAtTheTerminalsEdge) {
  std::string shown;
  ScreenConsole console(3, 80, std::make_unique<ScriptedKeys>(std::vector<Key>{}),
                        std::make_unique<VtDisplay>([&](std::string_view s) { shown += s; },
                                                    [](std::string_view) {}, 72));
  console.put_at(0, 60, "abcdefghijklMNOPQRST");            // columns 60 to 79
  console.put_at(1, 70, "x\xE6\x97\xA5" "z");               // the wide character at 71 and 72
  console.read_key();                                        // drawn before the key wait
  EXPECT_NE(shown.find("abcdefghijkl"), std::string::npos);
  EXPECT_EQ(shown.find('M'), std::string::npos);
  EXPECT_EQ(shown.find("\xE6\x97\xA5"), std::string::npos);
  EXPECT_EQ(shown.find('z'), std::string::npos);
  EXPECT_EQ(console.screen().row_text(0).size(), 80u);      // the model keeps every column
}

// The cancel line on the terminal the screen is drawn on owns its row: nothing the form left on
// that row (its hint) shows after it. Sent elsewhere, it is the plain text.
TEST(VtDisplay, ErrorLinesOwnTheirRowsOnTheScreen) {
  for (const bool on_screen : {true, false}) {
    std::string errors;
    VtDisplay display([](std::string_view) {}, [&](std::string_view s) { errors += s; }, 80, on_screen);
    display.write_error("\nCancelled at: CONVELA\n");
    EXPECT_EQ(errors, on_screen ? "\x1B[K\nCancelled at: CONVELA\x1B[K\n" : "\nCancelled at: CONVELA\n");
  }
}

}  // namespace
}  // namespace convela
