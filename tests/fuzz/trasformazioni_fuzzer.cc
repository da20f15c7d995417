// libFuzzer target: the one-pass character conversion against the chain of whole-text
// replacements, for arbitrary bytes, in both output forms: the same bytes, and the same
// characters named for the report, and no terminator or CR unnoted. The reference is compiled apart, without the fuzzer's
// instrumentation, so that the fuzzer steers by the conversion's own branches. See tests/fuzz/run.sh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/chained_trasformazioni.h"
#include "record/trasformazioni.h"

namespace {

// No field is longer: its length in the directory has four digits.
constexpr std::size_t kLongestField = 9999;

[[noreturn]] void differs(const char* what) {
  std::fprintf(stderr, "the one-pass conversion differs from the chained one: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace convela;
  if (size > kLongestField) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const Target target : {Target::CdsIsis, Target::IsisMarc}) {
    std::string one_pass(conversion_room(text.size()), '\0');
    UnshownCharacters unshown;
    bool ends_inside = false;
    char* const first = one_pass.data();
    one_pass.resize(static_cast<std::size_t>(TRASFORMAZIONI(text, target, first, unshown, ends_inside) - first));
    const testing::ChainedResult expected = testing::chained_conversion(text, target);
    if (one_pass != expected.text) differs("the bytes");
    // Without a terminator or CR noted, the output holds one only as its last byte.
    const std::size_t end = one_pass.find_first_of("\x1E\x1D\r");
    if (!ends_inside && end != std::string::npos && end + 1 != one_pass.size()) {
      differs("a terminator or CR went unnoted");
    }
    const std::size_t named = std::min(expected.unshown.size(), UnshownCharacters::kNamed);
    if (unshown.size() != named || unshown.more() != (expected.unshown.size() > named)) {
      differs("the characters named");
    }
    for (std::size_t k = 0; k < named; ++k) {
      if (unshown[k] != expected.unshown[k]) differs("the characters named");
    }
  }
  return 0;
}
