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

void capture_class_part(ShelfMarkParts& parts, const Text& after_subfield_a) {
  parts.COLLOC1 = slice(after_subfield_a, 1, position(pair('c'), after_subfield_a) - 1);
}

void capture_author_part(ShelfMarkParts& parts, const Text& author) {
  parts.COLLOC2 = three_letters(author, 3);
}

void capture_title_part(ShelfMarkParts& parts, const Text& title) {
  const long long nse = position(kNonSortingEnd, title);
  parts.COLLOC3 = nse > 0 ? three_letters(title, nse + 2) : three_letters(title, 3);
}

Text shelf_mark_text(const ShelfMarkParts& parts) {
  return upper_cased(parts.COLLOC1 + " " + parts.COLLOC2 + " " + parts.COLLOC3);
}

}  // namespace convela
