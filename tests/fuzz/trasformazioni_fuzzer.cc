// libFuzzer target: the one-pass character conversion against the chain of whole-text
// replacements, for arbitrary bytes, in both output forms. See tests/fuzz/run.sh.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/chained_trasformazioni.h"
#include "record/trasformazioni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace convela;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const Target target : {Target::CdsIsis, Target::IsisMarc}) {
    std::string one_pass;
    TRASFORMAZIONI(text, target, one_pass);
    if (one_pass != testing::chained_trasformazioni(text, target)) {
      std::fprintf(stderr, "the one-pass conversion differs from the chained one\n");
      std::abort();
    }
  }
  return 0;
}
