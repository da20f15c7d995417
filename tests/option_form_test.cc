/*
 * A scripted list of keys is played through a console held in memory while start_screen_and_form
 * draws the start screen and runs its two fields, a library code of six positions and an option of
 * one. The tests then look at what the form left in BIB and MRCL0, at the cells on the screen and
 * at the next unread key. Each script has to bring its form to an end, by a closing key, by
 * filling the option field or by cancelling.
 */
#include <gtest/gtest.h>

#include "support/keys_script.h"
#include "support/memory_console.h"
#include "run/cancel.h"
#include "run/option_form.h"

namespace convela {
namespace {

using testing::keys;
using K = KeyCode;

struct FormCase {
  const char* name;
  // Only the keys the form should use up; the loop adds the sentinel.
  std::vector<Key> keys;
  // The code as kept in BIB: letters a to z raised and no blanks around it, though blanks inside
  // stay, as in "AB   X".
  const char* bib;
  // One blank when nothing was typed in the option field.
  const char* option;
};

// A key after the form's own: still unread when the form ended where it should.
const Key kSentinel = Key{K::Other, 99};

TEST(OptionForm, KeysOfTheForm) {
  // In the insert case, "abcdef" fills the field and moves on to the option, Up comes back to the
  // first position, and x and y push the rest right, so e and f fall off the end: XYABCD. In the
  // case of End twice, the second End goes to the sixth position; x there fills the field and
  // moves on, so one Enter is enough to end the form.
  const FormCase cases[] = {
      {"code, Enter twice", keys({"vdpn", K::Enter, K::Enter}), "VDPN", " "},
      {"six characters move to the option field", keys({"abcdef", "0"}), "ABCDEF", "0"},
      {"0 ends the form", keys({"bsf1", K::Enter, "0"}), "BSF1", "0"},
      {"1 ends the form too", keys({K::Enter, "1"}), "", "1"},
      {"x ends the form too", keys({K::Enter, "x"}), "", "x"},
      {"leading blanks go, letters raised", keys({"  ab", K::Enter, K::Enter}), "AB", " "},
      {"PgDn keeps the changes", keys({"bsf1", K::PgDn}), "BSF1", " "},
      {"PgUp", keys({"bsf1", K::PgUp}), "BSF1", " "},
      {"Ctrl+W", keys({"bsf1", K::CtrlW}), "BSF1", " "},
      {"Ctrl+End", keys({"bsf1", K::CtrlEnd}), "BSF1", " "},
      {"end of input ends as PgDn", keys({"bsf1", K::EndOfInput}), "BSF1", " "},
      {"Esc restores the code", keys({"abc", K::Esc}), "", " "},
      {"Esc in the option field", keys({"bsf1", K::Enter, K::Esc}), "BSF1", " "},
      {"Esc restores the value on re-entry", keys({"ab", K::Enter, K::Up, "x", K::Esc}), "AB", " "},
      {"Up in the code field goes to its start", keys({"ab", K::Up, "x", K::PgDn}), "XB", " "},
      {"Shift+Tab likewise", keys({"ab", K::ShiftTab, "x", K::PgDn}), "XB", " "},
      {"Down and Tab stay in the option field", keys({K::Enter, K::Down, K::Tab, "0"}), "", "0"},
      {"Tab to the option field", keys({"ab", K::Tab, "0"}), "AB", "0"},
      {"Ctrl+Home to the code field", keys({"ab", K::Enter, K::CtrlHome, "z", K::PgDn}), "ZB", " "},
      {"insert mode", keys({"abcdef", K::Up, K::Ins, "x", "y", K::PgDn}), "XYABCD", " "},
      {"insert mode off again", keys({"abc", K::Ins, K::Ins, K::Home, "x", K::PgDn}), "XBC", " "},
      {"End after the last letter", keys({"ab", K::Home, K::End, "x", K::PgDn}), "ABX", " "},
      {"End twice to the last position",
       keys({"ab", K::Home, K::End, K::End, "x", K::Enter}), "AB   X", " "},
      {"Left and Right", keys({"abc", K::Left, K::Left, "x", K::Right, K::Right, "y", K::PgDn}),
       "AXC Y", " "},
      {"Ctrl+Right to the next word", keys({"ab cd", K::Home, K::CtrlRight, "x", K::PgDn}),
       "AB XD", " "},
      {"Ctrl+Left to the previous word", keys({"ab cd", K::CtrlLeft, "x", K::PgDn}), "AB XD", " "},
      {"Ctrl+T deletes the word to the right", keys({"ab cd", K::Home, K::CtrlT, K::PgDn}), "CD",
       " "},
      {"Ctrl+Y deletes to the end", keys({"ab cd", K::Home, K::Right, K::CtrlY, K::PgDn}), "A",
       " "},
      {"Ctrl+Backspace deletes the word to the left", keys({"ab cd", K::CtrlBackspace, K::PgDn}),
       "AB", " "},
      {"Backspace", keys({"abc", K::Backspace, K::Backspace, "x", K::PgDn}), "AX", " "},
      {"Backspace at the first position", keys({K::Backspace, "a", K::PgDn}), "A", " "},
      {"Del", keys({"abc", K::Home, K::Del, K::PgDn}), "BC", " "},
      {"Ctrl+U restores and editing goes on", keys({"abc", K::CtrlU, K::Home, "z", K::PgDn}), "Z",
       " "},
      {"other keys ignored", keys({"a", K::Other, K::Ins, K::Ins, "b", K::PgDn}), "AB", " "},
      {"8-bit letters stay as typed", keys({Key::character(0xE8), "a1-", K::PgDn}), "\xE8" "A1-",
       " "},
  };
  for (const FormCase& c : cases) {
    std::vector<Key> script = c.keys;
    script.push_back(kSentinel);
    // Thirty rows hold the whole start screen, so nothing scrolls here.
    MemoryConsole console(30, 80, script);
    RunVariables run;
    start_screen_and_form(run, console);
    EXPECT_EQ(run.BIB, c.bib) << c.name;
    EXPECT_EQ(run.MRCL0, c.option) << c.name;
    // A form that ended too early leaves one of its own keys here, and one that read too far has
    // already taken the sentinel. BIB and MRCL0 alone could look right in both cases.
    EXPECT_EQ(console.read_key(), kSentinel) << c.name << ": the form ended elsewhere";
  }
}

// Text and colour in one string: a cell outside the field colour shows as "!", so a blank that
// belongs to the field differs from a blank beside it.
std::string field_cells(const MemoryConsole& console, int row, int col, int width) {
  std::string out;
  for (int c = col; c < col + width; ++c) {
    const Cell& cell = console.screen().cell(row, c);
    out += cell.pair == ColourPair::Field ? static_cast<char>(cell.ch) : '!';
  }
  return out;
}

// Ins is pressed so that its mark shows on row 0, and PgDn ends the form with the code still as
// typed on the screen.
TEST(OptionForm, StartScreenLayout) {
  MemoryConsole console(30, 80, keys({"vdpn", K::Ins, K::PgDn}));
  RunVariables run;
  start_screen_and_form(run, console);
  EXPECT_EQ(console.row_text(0), std::string(60, ' ') + "Ins");
  EXPECT_EQ(console.row_text(1), std::string(22, ' ') + "CATALOGAZIONE DERIVATA DA SBN");
  EXPECT_EQ(console.row_text(2), "");
  EXPECT_EQ(console.row_text(3),
            std::string(9, ' ') + "Programma di conversione delle schede bibliografiche SBN");
  EXPECT_EQ(console.row_text(17),
            std::string(9, ' ') + "\"V21^b\" in RCI (Registro Cronologico di Ingresso).");
  EXPECT_EQ(console.row_text(22),
            std::string(13, ' ') + "BSF1 = Borgosereno - \"Fontanelle\" - Sede centrale");
  EXPECT_EQ(console.row_text(24), std::string(10, ' ') + std::string(58, '_'));
  // The code field starts at column 32, after 13 blanks, 18 characters and one blank; the empty
  // option field at column 49 does not show in the row's text.
  EXPECT_EQ(console.row_text(26), std::string(13, ' ') + "BIBLIOTECA (sigla) vdpn    OPZIONE");
  EXPECT_EQ(field_cells(console, 26, 32, 6), "vdpn  ");  // typed letters show as typed
  EXPECT_EQ(field_cells(console, 26, 49, 1), " ");
  // The cells on both sides of columns 32 to 37 keep the standard colour, so the field is exactly
  // six wide.
  EXPECT_EQ(console.screen().cell(26, 31).pair, ColourPair::Standard);
  EXPECT_EQ(console.screen().cell(26, 38).pair, ColourPair::Standard);
  EXPECT_EQ(console.row_text(28), std::string(10, ' ') +
                                      "Per 000.iso -> Opzione = INVIO *** Per 000.mrc -> "
                                      "Opzione = 0");
  EXPECT_EQ(console.cursor().row, 26);
}

// With 24 rows the last one is row 23, so the hint meant for row 28 moves up by 5, and the form
// goes from row 26 to 21 and the line of underscores from 24 to 19. The columns stay the same.
TEST(OptionForm, ShortConsoleScrollsTheFormIntoView) {
  MemoryConsole console(24, 80, keys({"ab", K::Enter, "0"}));
  RunVariables run;
  start_screen_and_form(run, console);
  // Five rows scrolled off: the form stands on row 21 and the hint on row 23.
  EXPECT_EQ(console.row_text(21).substr(13, 18), "BIBLIOTECA (sigla)");
  EXPECT_EQ(console.row_text(23).substr(10, 12), "Per 000.iso ");
  EXPECT_EQ(console.row_text(19), std::string(10, ' ') + std::string(58, '_'));
  // Typing has to land on the scrolled row too, not only the labels.
  EXPECT_EQ(field_cells(console, 21, 32, 6), "ab    ");
  EXPECT_EQ(run.MRCL0, "0");
}

TEST(OptionForm, CancelKeysEndTheProgram) {
  for (KeyCode cancel : {K::AltC, K::CtrlBreak}) {
    // PgDn follows the cancel key so that a form which ignored the cancel would end normally, and
    // the missing exception would fail the test.
    MemoryConsole console(30, 80, keys({"ab", cancel, K::PgDn}));
    RunVariables run;
    ActiveRoutine active(run, "CONVELA");
    EXPECT_THROW(start_screen_and_form(run, console), Cancelled);
  }
}

}  // namespace
}  // namespace convela
