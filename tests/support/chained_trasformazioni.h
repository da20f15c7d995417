// The character conversion written the plain way, as the reference that the one-pass conversion
// must equal byte for byte, for every input: a chain of whole-text replacements, each step over
// the whole text as the step before left it, then one pass over the characters the steps left,
// each byte marked with whether a step wrote it. Test-only: slow, and allocating at every step.
// Compiled on its own (chained_trasformazioni.cc), so that a fuzz target's instrumentation of the
// code under test does not reach it.
#pragma once

#include <string>
#include <vector>

#include "record/conversion_settings.h"

namespace convela::testing {

// The characters the output keeps although the target lacks them, in the order met, each once.
struct ChainedResult {
  std::string text;
  std::vector<std::string> unshown;
};

ChainedResult chained_conversion(const std::string& input, Target target);
std::string chained_trasformazioni(const std::string& input, Target target);

}  // namespace convela::testing
