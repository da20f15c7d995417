// The rules that reshape one mapped field text F into the output field data T. They share one
// signature: the title, author and classification rules also capture the shelf-mark parts, the
// subject rule counts the record's subject fields. F is a view of the field as read; T is a view
// of F where the rule only cuts it, or of the state's buffer where the rule puts it together: it
// lives until the next rule runs, which may reuse that buffer.
#pragma once

#include <optional>
#include <string_view>

#include "record/shelf_mark.h"
#include "text/text.h"

namespace convela {

// What the rules of one record share besides the field text.
struct MappingState {
  ShelfMarkParts& parts;  // this record's shelf-mark parts
  long long& NNSOG;       // subjects so far in this record
  Text& built;            // where a rule puts together a T that is not a piece of F
  Text& reread;           // where a rule keeps F read anew (676's $9 read as $c)
  std::string_view tag = std::string_view();  // the input tag of the field at hand
  std::size_t entry = 0;                        // its directory entry's place in SKIND
};

using MappingRule = std::string_view (*)(std::string_view f, MappingState& state);

// Edition, publication, physical description, notes: F trimmed.
std::string_view whole_field_rule(std::string_view f, MappingState& state);
// Series (410): from subfield a on, cut before the first subfield 1.
std::string_view series_rule(std::string_view f, MappingState& state);
// ISBN (010): after subfield a's pair, each pair 1F b a space.
std::string_view isbn_rule(std::string_view f, MappingState& state);
// Dewey class (676): " - " for 1F c, " (" for 1F v, " ed.)" before the terminator; sets COLLOC1.
// Today's exports give the class's description in $9: without a $c, each 1F 9 is read as 1F c.
std::string_view classification_rule(std::string_view f, MappingState& state);
// Piece, piece-analytic (463, 464): subfield a up to the first subfield 1 that precedes subfield 3;
// without a subfield 3, up to a subfield 1 where there is one, else whole.
std::string_view linked_title_rule(std::string_view f, MappingState& state);
// Language, country (101, 102): repeated subfields a joined by " - ".
std::string_view code_list_rule(std::string_view f, MappingState& state);
// Title (200): from subfield a on, trimmed; sets COLLOC3.
std::string_view TIT(std::string_view f, MappingState& state);
// Authors (7xx): from subfield a up to the authority number (subfield 3), else up to the relator
// code (subfield 4), else whole; the field of the highest responsibility sets COLLOC2.
std::string_view AUT(std::string_view f, MappingState& state);
// Subjects (600 to 607): numbered subfields; counts NNSOG.
std::string_view SOGGETTI(std::string_view f, MappingState& state);

// Where a pair-by-pair rule writes: `piece` appended to `out`, each pair 1F x replaced by what
// `by(x)` gives; std::nullopt leaves the pair as it is (an empty text would take it away).
template <typename Replacement>
void append_replacing_pairs(Text& out, std::string_view piece, Replacement by) {
  size_t from = 0;
  for (size_t at = piece.find('\x1F'); at != std::string_view::npos && at + 1 < piece.size();
       at = piece.find('\x1F', at + 1)) {
    const std::optional<std::string_view> with = by(piece[at + 1]);
    if (!with) continue;
    out.append(piece.data() + from, at - from);
    out.append(*with);
    from = at + 2;
    at += 1;
  }
  out.append(piece.data() + from, piece.size() - from);
}

// A rule's built text trimmed (blanks, tabs and line ends at its start, blanks at its end), then
// the field terminator: done in place, the trimmed start left in the buffer before the view.
std::string_view trimmed_with_terminator(Text& built);

}  // namespace convela
