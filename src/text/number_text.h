#pragma once

#include "text/text.h"

namespace convela {

// "n in decimal": digits without sign, blanks or leading zeros; "0" for zero.
Text in_decimal(long long n);
// "n in ten characters": the same digits right-aligned in ten characters, blanks on the left.
Text in_ten_characters(long long n);
// "n as k digits": the digits filled on the left with "0" up to width k.
Text as_digits(long long n, int k);
// The same digits appended to `out`: "n in decimal", and right-aligned in `width` characters
// filled on the left with `fill`.
void append_decimal(Text& out, long long n);
void append_padded(Text& out, long long n, size_t width, char fill);

}  // namespace convela
