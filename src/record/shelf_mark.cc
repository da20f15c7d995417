#include "record/shelf_mark.h"

#include "record/exchange_bytes.h"
#include "text/position.h"
#include "text/slice.h"
#include "text/upper_case.h"

namespace convela {

namespace {

// Three letters of a name or title, stopping before a subfield delimiter or field terminator: a
// short name such as "Li" gives "Li", so no terminator ever stands inside fields 021 and 022.
Text three_letters(const Text& t, long long from) {
  const Text letters = slice(t, from, 3);
  const size_t stop = letters.find_first_of(kSubfieldDelimiter + kFieldTerminator);
  return stop == Text::npos ? letters : letters.substr(0, stop);
}

}  // namespace

void capture_class_part(RunVariables& run, const Text& after_subfield_a) {
  run.COLLOC1 = slice(after_subfield_a, 1, position(pair('c'), after_subfield_a) - 1);
}

void capture_author_part(RunVariables& run, const Text& author) {
  run.COLLOC2 = three_letters(author, 3);
}

void capture_title_part(RunVariables& run, const Text& title) {
  run.COLLOC3 = title;
  const long long nse = position(kNonSortingEnd, run.COLLOC3);
  run.COLLOC3 = nse > 0 ? three_letters(run.COLLOC3, nse + 2) : three_letters(run.COLLOC3, 3);
}

Text shelf_mark_text(const RunVariables& run) {
  return upper_cased(run.COLLOC1 + " " + run.COLLOC2 + " " + run.COLLOC3);
}

}  // namespace convela
