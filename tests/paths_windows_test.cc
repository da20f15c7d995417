// The command line's paths by Windows' rules: both separators, drive roots and network shares.
#include <gtest/gtest.h>

#include "platform/paths.h"

namespace convela {
namespace {

// The holding folder keeps the separators as typed, and a trailing backslash does not leave the
// last name empty.
TEST(PathsWindows, FolderHoldingAndLastName) {
  struct Case {
    const char* path;
    // A root keeps its closing separator: C:\UNIMARC gives C:\, because C: alone means the current
    // folder on that drive. A bare name gives ".".
    const char* holder;
    const char* name;
  } cases[] = {
      {"C:\\Biblioteca Universit\xC3\xA0\\UNIMARC", "C:\\Biblioteca Universit\xC3\xA0", "UNIMARC"},
      {"C:\\Biblioteca\\UNIMARC\\", "C:\\Biblioteca", "UNIMARC"},
      {"C:/Biblioteca/unimarc/scheda.mrc", "C:/Biblioteca/unimarc", "scheda.mrc"},
      {"C:\\UNIMARC", "C:\\", "UNIMARC"},
      {"\\\\server\\share\\UNIMARC", "\\\\server\\share\\", "UNIMARC"},
      {"UNIMARC", ".", "UNIMARC"},
      {"UNIMARC\\scheda.mrc", "UNIMARC", "scheda.mrc"},
  };
  for (const Case& c : cases) {
    // A mismatch does not end the loop, so the path tells which row failed.
    EXPECT_EQ(folder_holding(c.path), c.holder) << c.path;
    EXPECT_EQ(last_name(c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace convela
