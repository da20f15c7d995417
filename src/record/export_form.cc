#include "record/export_form.h"

#include <algorithm>
#include <array>

#include "text/byte_scan.h"

namespace convela {

namespace {

constexpr unsigned char kMarkLead = 0xCC;  // first byte of the combining marks U+0300 to U+033F

// The combining marks, in the order of the columns below: grave, acute, circumflex, tilde,
// diaeresis, cedilla; -1 for every other second byte after CC.
constexpr int mark_column(unsigned char mark) {
  switch (mark) {
    case 0x80: return 0;
    case 0x81: return 1;
    case 0x82: return 2;
    case 0x83: return 3;
    case 0x88: return 4;
    case 0xA7: return 5;
    default: return -1;
  }
}

// For each base letter, the second byte (after C3) of the letter it makes with each mark; 0 where
// the character table has no such letter.
struct Row {
  unsigned char base;
  unsigned char with[6];
};
constexpr Row kRows[] = {
    {'A', {0x80, 0x81, 0x82, 0x83, 0x84, 0}}, {'C', {0, 0, 0, 0, 0, 0x87}},
    {'E', {0x88, 0x89, 0x8A, 0, 0x8B, 0}},    {'I', {0x8C, 0x8D, 0x8E, 0, 0x8F, 0}},
    {'N', {0, 0, 0, 0x91, 0, 0}},             {'O', {0x92, 0x93, 0x94, 0x95, 0x96, 0}},
    {'U', {0x99, 0x9A, 0x9B, 0, 0x9C, 0}},    {'a', {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0}},
    {'c', {0, 0, 0, 0, 0, 0xA7}},             {'e', {0xA8, 0xA9, 0xAA, 0, 0xAB, 0}},
    {'i', {0xAC, 0xAD, 0xAE, 0, 0xAF, 0}},    {'n', {0, 0, 0, 0xB1, 0, 0}},
    {'o', {0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0}}, {'u', {0xB9, 0xBA, 0xBB, 0, 0xBC, 0}},
};

using Letters = std::array<std::array<unsigned char, 6>, 128>;

constexpr Letters letters_by_base() {
  Letters letters{};
  for (const Row& row : kRows) {
    for (size_t k = 0; k < 6; ++k) letters[row.base][k] = row.with[k];
  }
  return letters;
}
constexpr Letters kLetters = letters_by_base();

}  // namespace

unsigned char precomposed_letter(unsigned char base, unsigned char mark) {
  const int column = mark_column(mark);
  if (base >= 0x80 || column < 0) return 0;
  return kLetters[base][static_cast<size_t>(column)];
}

std::string_view in_classic_form(std::string_view field, Text& buffer) {
  const char* const data = field.data();
  const size_t size = field.size();
  size_t copied = 0;  // data[copied .. ) is still to be copied as it is
  bool changed = false;
  for (size_t i = find_either(field, 0, '\xC2', '\xCC'); i < size;
       i = find_either(field, i + 1, '\xC2', '\xCC')) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte == 0xC2) {
      const auto next = i + 1 < size ? static_cast<unsigned char>(data[i + 1]) : 0;
      if (next != 0x98 && next != 0x9C) continue;
      if (!changed) buffer.clear();
      changed = true;
      buffer.append(data + copied, i - copied);
      buffer += '\xC2';
      buffer += next == 0x98 ? '\x88' : '\x89';
      copied = i + 2;
      ++i;
    } else if (byte == kMarkLead && i > copied && i + 1 < size) {
      // A mark after a base letter that no earlier change took.
      const unsigned char letter = precomposed_letter(static_cast<unsigned char>(data[i - 1]),
                                               static_cast<unsigned char>(data[i + 1]));
      if (letter == 0) continue;
      if (!changed) buffer.clear();
      changed = true;
      buffer.append(data + copied, i - 1 - copied);
      buffer += '\xC3';
      buffer += static_cast<char>(letter);
      copied = i + 2;
      ++i;
    }
  }
  if (!changed) return field;
  buffer.append(data + copied, size - copied);
  return buffer;
}

Text in_classic_form(std::string_view field) {
  Text buffer;
  return Text(in_classic_form(field, buffer));
}

}  // namespace convela
