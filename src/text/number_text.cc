#include "text/number_text.h"

namespace convela {

namespace {

// The digits of |n| at the end of `buffer`; returns where they start. 20 bytes hold any of them.
char* digits_of(long long n, char (&buffer)[20]) {
  unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  char* at = buffer + sizeof buffer;
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return at;
}

}  // namespace

void append_padded(Text& out, long long n, size_t width, char fill) {
  char buffer[20];
  const char* const digits = digits_of(n, buffer);
  const auto count = static_cast<size_t>(buffer + sizeof buffer - digits);
  if (count < width) out.append(width - count, fill);
  out.append(digits, count);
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
  append_padded(digits, n, k < 0 ? 0 : static_cast<size_t>(k), '0');
  return digits;
}

}  // namespace convela
