// The three parts of the proposed shelf mark: Dewey class, author letters, title letters. They are
// carried from record to record: a record without the field keeps what an earlier one left.
#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

struct ShelfMarkParts {
  Text COLLOC1;  // class part: the Dewey number
  Text COLLOC2;  // author part: normally three bytes
  Text COLLOC3;  // title part: normally three bytes
};

// COLLOC1: the classification text after subfield a's pair, up to the first subfield c (empty
// when there is none).
void capture_class_part(ShelfMarkParts& parts, std::string_view after_subfield_a);
// COLLOC2: the first three bytes of the name in subfield a of the stored author text.
void capture_author_part(ShelfMarkParts& parts, std::string_view author);
// COLLOC3: the three bytes after the non-sorting end mark, or the first three of subfield a.
void capture_title_part(ShelfMarkParts& parts, std::string_view title);

// The shelf-mark text: class, author and title parts separated by blanks, upper-cased.
Text shelf_mark_text(const ShelfMarkParts& parts);
// The same, into `out` (its earlier content replaced).
void shelf_mark_text(const ShelfMarkParts& parts, Text& out);

}  // namespace convela
