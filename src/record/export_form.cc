#include "record/export_form.h"

namespace convela {

namespace {

constexpr unsigned char kMarkLead = 0xCC;  // first byte of the combining marks U+0300 to U+033F

// The second byte of the precomposed letter (after C3) for a base letter and a combining mark's
// second byte, or 0 when the character table has no such letter.
unsigned char precomposed(unsigned char base, unsigned char mark) {
  // Rows: base letter, then the letter's second byte with grave, acute, circumflex, tilde,
  // diaeresis and cedilla; 0 where the table has no letter.
  struct Row {
    unsigned char base;
    unsigned char with[6];
  };
  static constexpr Row kRows[] = {
      {'A', {0x80, 0x81, 0x82, 0x83, 0x84, 0}}, {'C', {0, 0, 0, 0, 0, 0x87}},
      {'E', {0x88, 0x89, 0x8A, 0, 0x8B, 0}},    {'I', {0x8C, 0x8D, 0x8E, 0, 0x8F, 0}},
      {'N', {0, 0, 0, 0x91, 0, 0}},             {'O', {0x92, 0x93, 0x94, 0x95, 0x96, 0}},
      {'U', {0x99, 0x9A, 0x9B, 0, 0x9C, 0}},    {'a', {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0}},
      {'c', {0, 0, 0, 0, 0, 0xA7}},             {'e', {0xA8, 0xA9, 0xAA, 0, 0xAB, 0}},
      {'i', {0xAC, 0xAD, 0xAE, 0, 0xAF, 0}},    {'n', {0, 0, 0, 0xB1, 0, 0}},
      {'o', {0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0}}, {'u', {0xB9, 0xBA, 0xBB, 0, 0xBC, 0}},
  };
  int column;
  switch (mark) {
    case 0x80: column = 0; break;  // grave
    case 0x81: column = 1; break;  // acute
    case 0x82: column = 2; break;  // circumflex
    case 0x83: column = 3; break;  // tilde
    case 0x88: column = 4; break;  // diaeresis
    case 0xA7: column = 5; break;  // cedilla
    default: return 0;
  }
  for (const Row& row : kRows) {
    if (row.base == base) return row.with[column];
  }
  return 0;
}

}  // namespace

Text in_classic_form(std::string_view field) {
  Text out;
  out.reserve(field.size());
  const size_t size = field.size();
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    const auto next = i + 1 < size ? static_cast<unsigned char>(field[i + 1]) : 0;
    if (byte == 0xC2 && (next == 0x98 || next == 0x9C)) {
      out += '\xC2';
      out += next == 0x98 ? '\x88' : '\x89';
      ++i;
      continue;
    }
    if (next == kMarkLead && i + 2 < size) {
      const unsigned char letter = precomposed(byte, static_cast<unsigned char>(field[i + 2]));
      if (letter != 0) {
        out += '\xC3';
        out += static_cast<char>(letter);
        i += 2;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace convela
