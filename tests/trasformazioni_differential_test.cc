// The one-pass character conversion against the chain of whole-text replacements: the same bytes
// for every input, ill-formed UTF-8 included.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/chained_trasformazioni.h"
#include "record/trasformazioni.h"
#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

std::string one_pass(const std::string& text, Target target) {
  std::string out;
  TRASFORMAZIONI(text, target, out);
  return out;
}

void expect_same(const std::string& text) {
  for (const Target target : {Target::CdsIsis, Target::IsisMarc}) {
    ASSERT_EQ(one_pass(text, target), testing::chained_trasformazioni(text, target))
        << ::testing::PrintToString(text) << (target == Target::IsisMarc ? " IsisMarc" : " CDS/ISIS");
  }
}

TEST(TrasformazioniDifferential, WhereOneStepFeedsTheNext) {
  for (const char* text : {
           "\xC3\x83\xA0",               // the C3 of row 4 pairs with A0: a with grave
           "\xC3\x83\x9F",               // ... with 9F: sharp s, for IsisMarc only
           "\xC3\x83\x83", "\xC3\x83\xC3\x83", "\xC3\x83\xC3\xA0", "\xC3\x83\xC3\x80",
           "\xC3\xC3\xA0", "\xC3", "\xC3\x83", "\xC2", "\xC2\xC2\x88\x89",
           "^b,> x",                     // the blank moved before ">" completes "^b, "
           "\x1F" "b,\xC2\x89 x", "< <", "<  <", "  <  ", "> > ", ">>  ", "^b, , ", "[\xC3]\xA0",
           "\xC2\x88 \xC2\x89 \xC2\x88", " \xC2\x88\xC2\x89 ", "a < b > c", "^^b, b, ",
       }) {
    expect_same(text);
  }
}

TEST(TrasformazioniDifferential, RealRecordsAndFuzzSeeds) {
  std::vector<fs::path> files = testing::all_samples();
  for (const char* folder : {"seeds", "regressions"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(CONVELA_FUZZ_DIR) / folder)) {
      files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) expect_same(testing::read_file(file));
}

// Random texts drawn mostly from the bytes the steps look at, so that the steps meet often: short
// dense texts, and longer ones where runs of plain letters, copied in bulk, end at every position.
TEST(TrasformazioniDifferential, RandomTexts) {
  const unsigned char alphabet[] = {0xC2, 0xC3, 0xC3, 0x88, 0x89, 0x83, 0xA0, 0x9F, 0x80, 0xBC,
                                    ' ',  ' ',  '<',  '>',  0x1F, '^',  'b',  ',',  '[',  ']',
                                    'a',  0x1E, 0x1D};
  struct Draw {
    int longest;
    int plain_percent;  // how often a plain letter is drawn instead
  };
  for (const Draw draw : {Draw{16, 0}, Draw{64, 40}, Draw{64, 85}}) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> length(0, draw.longest), pick(0, sizeof alphabet),
        any(0, 255), percent(0, 99);
    std::string text;
    for (int n = 0; n < 1000000; ++n) {
      text.clear();
      for (int i = length(random); i > 0; --i) {
        if (percent(random) < draw.plain_percent) {
          text += static_cast<char>('c' + i % 20);
          continue;
        }
        const int k = pick(random);
        text += static_cast<char>(k == sizeof alphabet ? any(random) : alphabet[k]);
      }
      expect_same(text);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace convela
