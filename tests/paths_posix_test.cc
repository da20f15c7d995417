// The command line's paths by POSIX rules.
#include <gtest/gtest.h>

#include "platform/paths.h"

namespace convela {
namespace {

TEST(PathsPosix, FolderHoldingAndLastName) {
  struct Case {
    const char* path;
    const char* holder;
    const char* name;
  } cases[] = {
      {"/home/biblioteca/UNIMARC", "/home/biblioteca", "UNIMARC"},
      {"/home/biblioteca/UNIMARC//", "/home/biblioteca", "UNIMARC"},
      {"/UNIMARC", "/", "UNIMARC"},
      {"UNIMARC", ".", "UNIMARC"},
      {"UNIMARC/scheda.mrc", "UNIMARC", "scheda.mrc"},
      {"a\\b", ".", "a\\b"},  // a backslash is part of a name here
  };
  for (const Case& c : cases) {
    EXPECT_EQ(folder_holding(c.path), c.holder) << c.path;
    EXPECT_EQ(last_name(c.path), c.name) << c.path;
  }
  EXPECT_EQ(kind_of_path("/"), PathKind::Folder);
  EXPECT_EQ(kind_of_path(""), PathKind::Missing);
}

}  // namespace
}  // namespace convela
