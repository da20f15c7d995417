// What the Windows console shows of a screen cell: one character, a letter with combining marks
// composed by the system's own tables where Unicode has the composed letter.
#include <gtest/gtest.h>

#include "platform/console_windows.h"

namespace convela {
namespace {

TEST(ConsoleWindows, LettersWithMarksShowComposedWhereUnicodeHasTheLetter) {
  struct Case {
    Cell cell;
    wchar_t shown;
  } cases[] = {
      {Cell{U'e', ColourPair::Standard, {0x0300, 0}}, L'\u00E8'},       // e grave
      {Cell{U'E', ColourPair::Standard, {0x0301, 0}}, L'\u00C9'},       // E acute
      {Cell{U'c', ColourPair::Standard, {0x030C, 0}}, L'\u010D'},       // c caron
      {Cell{U'a', ColourPair::Standard, {0x0308, 0x0301}}, L'\u00E4'},  // no a with both: a umlaut
      {Cell{U'q', ColourPair::Standard, {0x0300, 0}}, L'q'},            // no composed letter
      {Cell{U'x', ColourPair::Standard, {}}, L'x'},
      {Cell{U'\u4E2D', ColourPair::Standard, {}}, L'\u4E2D'},
      {Cell{U'\U0001F4DA', ColourPair::Standard, {}}, L'?'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(console_character(c.cell)), static_cast<int>(c.shown))
        << static_cast<int>(c.cell.ch);
  }
}

}  // namespace
}  // namespace convela
