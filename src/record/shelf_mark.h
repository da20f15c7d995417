// The three parts of the proposed shelf mark: Dewey class, author letters, title letters. Each
// record's parts come from that record alone: a record without the field has the part empty.
#pragma once

#include <string_view>

#include "text/text.h"

namespace convela {

// How much an author field counts for the shelf mark: the third digit of its tag. Primary
// responsibility (700, 710, 720) before alternative (701, 711, 721) before secondary (702, 712,
// 722): a translator or an editor never gives the author part while the book has an author.
constexpr int kNoAuthorYet = 3;
// Only primary and alternative responsibility gives the shelf mark its author part; a book whose
// author fields are all secondary, or that has none, is shelved under its title.
constexpr int kSecondaryResponsibility = 2;

struct ShelfMarkParts {
  Text COLLOC1;  // class part: the Dewey number
  Text COLLOC2;  // author part: three letters or digits of the name
  Text COLLOC3;  // title part: three letters or digits of the title
  int author_rank = kNoAuthorYet;  // the rank of the author field COLLOC2 came from
  std::size_t author_entry = 0;    // that field's directory entry (its place in SKIND)

  // Empty parts for a new record (their texts keep their room).
  void clear() {
    COLLOC1.clear();
    COLLOC2.clear();
    COLLOC3.clear();
    author_rank = kNoAuthorYet;
  }
};

// COLLOC1: the classification text after subfield a's pair, up to the first subfield c (empty
// when there is none), less one final ".".
void capture_class_part(ShelfMarkParts& parts, std::string_view after_subfield_a);
// COLLOC2: the first three letters or digits of the name in subfield a of the stored author text,
// when the field has a name (neither its lone terminator nor blank) and ranks above the author
// fields before it; among fields of one rank the first counts. `tag` is the input field's tag,
// `entry` its directory entry's place.
void capture_author_part(ShelfMarkParts& parts, std::string_view author, std::string_view tag,
                         std::size_t entry);
// COLLOC3: the first three letters or digits after the non-sorting end mark, or of subfield a.
void capture_title_part(ShelfMarkParts& parts, std::string_view title);

// The shelf-mark text into `out` (its earlier content replaced), upper-cased: class, author and
// title parts separated by blanks; a work under its title (no author field of primary or
// alternative responsibility) has the class and the title part alone, separated by one blank.
void shelf_mark_text(const ShelfMarkParts& parts, Text& out);

}  // namespace convela
