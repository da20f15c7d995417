// The three parts of the proposed shelf mark: Dewey class, author letters, title letters. They are
// run variables: a record without the field keeps what an earlier record of the run left.
#pragma once

#include "run/run_variables.h"

namespace convela {

// COLLOC1: the classification text after subfield a's pair, up to the first subfield c (empty
// when there is none).
void capture_class_part(RunVariables& run, const Text& after_subfield_a);
// COLLOC2: the first three bytes of the name in subfield a of the stored author text.
void capture_author_part(RunVariables& run, const Text& author);
// COLLOC3: the three bytes after the non-sorting end mark, or the first three of subfield a.
void capture_title_part(RunVariables& run, const Text& title);

// The shelf-mark text: class, author and title parts separated by blanks, upper-cased.
Text shelf_mark_text(const RunVariables& run);

}  // namespace convela
