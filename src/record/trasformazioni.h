#pragma once

#include <string_view>

#include "record/conversion_settings.h"
#include "record/unshown_characters.h"
#include "text/text.h"

namespace convela {

// Converts one field text to the target's form: "^" for subfield delimiters, "<" and ">" for the
// non-sorting marks with the blanks beside them adjusted, ", " dropped after "^b", square brackets
// as bars for IsisMarc, and the accented letters as the single bytes of the target (ISO 8859-1
// for IsisMarc, the CDS/ISIS set otherwise). Then the characters those steps leave as they are and
// the target lacks get their stand-ins (lacking_characters.h); those that have none stay, and are
// added to `unshown`. One scan of the field, sixteen bytes at a time, finds both what the steps act
// on and those characters.
//
// The steps give, for every input, ill-formed UTF-8 included, the bytes that they give when each
// replaces every occurrence over the whole text in turn; the text is read once.
//
// No step makes a text more than twice as long (a "[" becomes "||"), and no stand-in is longer
// than its character: written from `at` on, where room for conversion_room(the field's size)
// bytes must be (the last sixteen are written over, sixteen bytes at a time, and given back).
// Returns the end of what was written.
constexpr size_t kMostGrowth = 2;
constexpr size_t conversion_room(size_t size) { return kMostGrowth * size + 16; }
char* TRASFORMAZIONI(std::string_view field, Target target, char* at, UnshownCharacters& unshown);
// The same, telling too whether a field or record terminator (1E, 1D) or a CR came before the
// field's last byte. Where none did, the converted field holds none but as its last byte: those
// bytes pass every step as they are and in their order, and no stand-in holds one.
char* TRASFORMAZIONI(std::string_view field, Target target, char* at, UnshownCharacters& unshown,
                     bool& ends_inside);

// The same, appended to `out`.
void TRASFORMAZIONI(std::string_view field, Target target, Text& out, UnshownCharacters& unshown);
void TRASFORMAZIONI(std::string_view field, Target target, Text& out);

// The steps common to both targets alone (non-sorting marks, the blanks beside them, subfield
// marks), as whole-text replacements in turn, into `out`; the text's letters stay in UTF-8. For
// short texts shown outside the catalogue (the run list's shelf mark). `scratch` is reused.
void common_steps(std::string_view text, Text& out, Text& scratch);

}  // namespace convela
