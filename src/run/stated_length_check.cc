#include "run/stated_length_check.h"

#include <string_view>

#include "text/numeric.h"

namespace convela {

namespace {

// Whether E, the record without its trailing blanks, ends with `ending`.
bool ends_with(std::string_view mv, size_t e_length, std::string_view ending) {
  return e_length >= ending.size() && mv.substr(e_length - ending.size(), ending.size()) == ending;
}

}  // namespace

bool stated_length_check(RunVariables& run, std::string_view mv) {
  const double L = static_cast<double>(mv.size());
  size_t e_length = mv.size();
  while (e_length > 0 && mv[e_length - 1] == ' ') --e_length;

  run.LNMV = numeric_value_of_five(mv, 0);  // bytes 1 to 5
  if (ends_with(mv, e_length, "\x1E\x1D\x0A")) {
    run.LNMV = run.LNMV + 1;
  } else if (ends_with(mv, e_length, "\x1E\x1D")) {
    run.LNMV = L;
  }
  return L == run.LNMV;
}

}  // namespace convela
