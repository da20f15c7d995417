#pragma once

#include "text/text.h"

namespace convela {

// "T upper-cased": only the bytes a to z change; every byte 80 to FF stays.
Text upper_cased(const Text& t);
// The same, in place.
void upper_case(Text& t);

}  // namespace convela
