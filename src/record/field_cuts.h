// The three cuts that the mapping rules share, with the results the slice and position rules give
// when the searched pair is missing.
#pragma once

#include "text/text.h"

namespace convela {

// "F from the pair 1F x on": the pair included; the whole of F when there is no such pair.
Text from_pair_on(const Text& f, char code);
// "F after the pair 1F x": from the subfield's data on; from byte 2 of F when there is no such pair.
Text after_pair(const Text& f, char code);
// "T before the pair 1F x": empty when there is no such pair or it stands at byte 1.
Text before_pair(const Text& t, char code);

}  // namespace convela
