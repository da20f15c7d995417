// The stated length check: the endings a downloaded file may have, and the lengths its leader states.
#include <gtest/gtest.h>

#include "run/stated_length_check.h"

namespace convela {
namespace {

TEST(StatedLengthCheck, EndingsAndStatedLengths) {
  struct Case {
    std::string mv;
    bool passes;
  } cases[] = {
      {"01522" + std::string(1515, 'x') + "\x1E\x1D\n", true},   // 1523 bytes, states 1522
      {"01523" + std::string(1515, 'x') + "\x1E\x1D\n", false},  // states its own size
      {"99999xxxx\x1E\x1D", true},                                // 1E 1D: never compared
      {"00000\x1E\x1D   ", true},                                 // trailing blanks kept in MV
      {"00010xxx\x1E\x1D\r\n", false},                            // 12 bytes, states 10
      {"00012xxx\x1E\x1D\r\n", true},
      {"00008xxx", true},                                          // no terminator: exact size
      {"00009xxx", false},
      {"\x1E\x1D", true},
      {"\x1D", false},
      {"00004\n", false},
      {"", true},                                                  // 0 bytes: 0 = 0
      {"  12", false},
      {"0000", false},
      {"00006\x1E\x1D\n  ", false},                               // 9 bytes, states 6 + 1
      {"00009\x1E\x1D\n  ", true},
  };
  for (const Case& c : cases) {
    RunVariables run;
    EXPECT_EQ(stated_length_check(run, c.mv), c.passes) << ::testing::PrintToString(c.mv);
  }
}

}  // namespace
}  // namespace convela
