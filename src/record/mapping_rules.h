// The rules that reshape one mapped field text F into the output field data T.
#pragma once

#include "record/record_variables.h"
#include "run/run_variables.h"
#include "text/text.h"

namespace convela {

// Edition, publication, physical description, notes: F trimmed.
Text whole_field_rule(const Text& f);
// Series (410): from subfield a on, cut before the first subfield 1.
Text series_rule(const Text& f);
// ISBN (010): after subfield a's pair, each pair 1F b a space.
Text isbn_rule(const Text& f);
// Dewey class (676): " - " for 1F c, " (" for 1F v, " ed.)" before the terminator; sets COLLOC1.
Text classification_rule(RunVariables& run, const Text& f);
// Piece, piece-analytic (463, 464): subfield a up to the first subfield 1 that precedes subfield 3.
Text linked_title_rule(const Text& f);
// Language, country (101, 102): repeated subfields a joined by " - ".
Text code_list_rule(const Text& f);

// The routines: each cuts the current field itself and stores its result in ISISDATI[IN].
void TIT(RunVariables& run, RecordVariables& rec);       // title (200); sets COLLOC3
void AUT(RunVariables& run, RecordVariables& rec);       // authors (7xx); sets COLLOC2
void SOGGETTI(RunVariables& run, RecordVariables& rec);  // subjects (600-607); counts NNSOG

}  // namespace convela
