// libFuzzer target: arbitrary bytes as one downloaded file's content, through the record-length
// check and the record conversion, in both output forms. See tests/fuzz/run.sh.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string problem = convela::testing::check_file(bytes);
  if (!problem.empty()) {
    std::fprintf(stderr, "output invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
