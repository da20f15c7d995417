// The rules that reshape one mapped field text F into the output field data T. They share one
// signature: the title, author and classification rules also capture the shelf-mark parts, the
// subject rule counts the record's subject fields.
#pragma once

#include "record/shelf_mark.h"
#include "text/text.h"

namespace convela {

// What the rules of one record share besides the field text.
struct MappingState {
  ShelfMarkParts& parts;  // carried from record to record
  long long& NNSOG;       // subjects so far in this record
};

using MappingRule = Text (*)(const Text& f, MappingState& state);

// Edition, publication, physical description, notes: F trimmed.
Text whole_field_rule(const Text& f, MappingState& state);
// Series (410): from subfield a on, cut before the first subfield 1.
Text series_rule(const Text& f, MappingState& state);
// ISBN (010): after subfield a's pair, each pair 1F b a space.
Text isbn_rule(const Text& f, MappingState& state);
// Dewey class (676): " - " for 1F c, " (" for 1F v, " ed.)" before the terminator; sets COLLOC1.
Text classification_rule(const Text& f, MappingState& state);
// Piece, piece-analytic (463, 464): subfield a up to the first subfield 1 that precedes subfield 3.
Text linked_title_rule(const Text& f, MappingState& state);
// Language, country (101, 102): repeated subfields a joined by " - ".
Text code_list_rule(const Text& f, MappingState& state);
// Title (200): from subfield a on, trimmed; sets COLLOC3.
Text TIT(const Text& f, MappingState& state);
// Authors (7xx): from subfield a up to the authority number (subfield 3); sets COLLOC2.
Text AUT(const Text& f, MappingState& state);
// Subjects (600 to 607): numbered subfields; counts NNSOG.
Text SOGGETTI(const Text& f, MappingState& state);

}  // namespace convela
