#include "text/number_text.h"

#include <algorithm>

namespace convela {

namespace {

// The digits of |n| written so that they end at `end`; returns where they start. 20 bytes before
// `end` hold any of them.
char* digits_ending_at(char* end, long long n) {
  // Negated as unsigned, because the magnitude of the lowest long long, 2^63, does not fit a long
  // long.
  unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  char* at = end;
  // 12345 writes 45, then 23, and leaves 1 for the single digit below.
  for (; magnitude >= 100; magnitude /= 100) {
    const auto pair = static_cast<size_t>(magnitude % 100) * 2;
    *--at = kDigitPairs[pair + 1];
    *--at = kDigitPairs[pair];
  }
  if (magnitude >= 10) {
    *--at = kDigitPairs[magnitude * 2 + 1];
    *--at = kDigitPairs[magnitude * 2];
  } else {
    *--at = static_cast<char>('0' + magnitude);
  }
  return at;
}

}  // namespace

void append_padded(Text& out, long long n, size_t width, char fill) {
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* const digits = digits_ending_at(end, n);
  const auto count = static_cast<size_t>(end - digits);
  if (count >= width) {
    out.append(digits, count);
  } else if (width <= sizeof buffer) {  // the fill before the digits, appended with them
    std::fill(end - width, digits, fill);
    out.append(end - width, width);
  } else {
    out.append(width - count, fill);
    out.append(digits, count);
  }
}

void append_decimal(Text& out, long long n) { append_padded(out, n, 0, '0'); }

Text in_decimal(long long n) {
  Text digits;
  append_decimal(digits, n);
  return digits;
}

Text in_ten_characters(long long n) {
  Text digits;
  append_padded(digits, n, 10, ' ');
  return digits;
}

Text as_digits(long long n, int k) {
  Text digits;
  // A negative k cast to size_t would become a huge width.
  append_padded(digits, n, k < 0 ? 0 : static_cast<size_t>(k), '0');
  return digits;
}

}  // namespace convela
