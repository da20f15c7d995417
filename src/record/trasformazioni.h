#pragma once

#include <string_view>

#include "record/conversion_settings.h"
#include "text/text.h"

namespace convela {

// Converts one field text to the target's form and appends it to `out`: "^" for subfield
// delimiters, "<" and ">" for the non-sorting marks with the blanks beside them adjusted, ", "
// dropped after "^b", square brackets as bars for IsisMarc, and the accented letters as the single
// bytes of the target (ISO 8859-1 for IsisMarc, the CDS/ISIS set otherwise).
//
// The result is, for every input, ill-formed UTF-8 included, the bytes that the steps give when
// each replaces every occurrence over the whole text in turn; the text is read once.
void TRASFORMAZIONI(std::string_view field, Target target, Text& out);

// No step makes a text more than twice as long (a "[" becomes "||").
constexpr size_t kMostGrowth = 2;

// The same, written from `at` on, where room for kMostGrowth times the field's size must be;
// returns the end of what was written.
char* TRASFORMAZIONI(std::string_view field, Target target, char* at);

}  // namespace convela
