#pragma once

#include <cstring>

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

// "00" to "99": the digits are written two at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The same written over the `width` bytes at `at`, for numbers that stand at fixed places; a
// number with more digits keeps its last `width`.
inline void put_padded(char* at, long long n, size_t width, char fill) {
  unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  size_t i = width;
  for (; i >= 2 && magnitude >= 10; magnitude /= 100) {
    const auto pair = static_cast<size_t>(magnitude % 100) * 2;
    at[--i] = kDigitPairs[pair + 1];
    at[--i] = kDigitPairs[pair];
  }
  if (i > 0 && (magnitude != 0 || i == width)) at[--i] = static_cast<char>('0' + magnitude % 10);
  while (i > 0) at[--i] = fill;
}

// Numbers below 10000 as four digits and below 100000 as five, at fixed places: the directory
// entries and the leader of every record written.
inline void put_four_digits(char* at, unsigned n) {
  std::memcpy(at, kDigitPairs + n / 100 * 2, 2);  // each pair as one
  std::memcpy(at + 2, kDigitPairs + n % 100 * 2, 2);
}
inline void put_five_digits(char* at, unsigned n) {
  at[0] = static_cast<char>('0' + n / 10000);
  put_four_digits(at + 1, n % 10000);
}

}  // namespace convela
