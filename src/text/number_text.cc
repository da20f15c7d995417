#include "text/number_text.h"

namespace convela {

Text in_decimal(long long n) {
  unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  Text digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return digits;
}

namespace {
Text padded(long long n, size_t width, char fill) {
  Text digits = in_decimal(n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), fill);
  return digits;
}
}  // namespace

Text in_ten_characters(long long n) { return padded(n, 10, ' '); }

Text as_digits(long long n, int k) { return padded(n, k < 0 ? 0 : static_cast<size_t>(k), '0'); }

}  // namespace convela
