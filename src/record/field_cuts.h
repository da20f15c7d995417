// The three cuts that the mapping rules share, with the results the slice and position rules give
// when the searched pair is missing. They are views into the text they cut.
#pragma once

#include <string_view>

namespace convela {

// "the position of the pair 1F x in T": 1-based, 0 when there is no such pair.
long long pair_position(std::string_view t, char code);
// "F from the pair 1F x on": the pair included; the whole of F when there is no such pair.
std::string_view from_pair_on(std::string_view f, char code);
// "F after the pair 1F x": from the subfield's data on; from byte 2 of F when there is no such pair.
std::string_view after_pair(std::string_view f, char code);
// "T before the pair 1F x": empty when there is no such pair or it stands at byte 1.
std::string_view before_pair(std::string_view t, char code);
// The data of the field's first subfield `code`, up to the next subfield or terminator; empty
// when it has none.
std::string_view first_subfield(std::string_view field, char code);

}  // namespace convela
